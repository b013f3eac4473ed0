#pragma once
// The form the viewer shows. The viewer has no class of the form's own, so the form takes the
// class name that its text gives at the root (TForm1, TFormHello...): a class table per name, with
// TForm's properties and no published handlers or references.

#include <string_view>

#include "ui/scene/Form.h"

namespace view {

class TViewedForm : public ui::TForm {
 public:
  TViewedForm();
  const ui::TClassInfo& ClassType() const override { return *class_; }
  // The table for `name` is made at the first use of the name and lives as long as the process.
  void SetClassName(std::string_view name);

 private:
  const ui::TClassInfo* class_;
};

}  // namespace view
