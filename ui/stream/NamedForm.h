#pragma once
// A form read without its program (by the form compiler's check, or the viewer): its own class is
// known only by the name its text gives at the root (TForm1, TFormHello...). A class table per
// name, with TForm's properties and no published handlers or references.

#include <string_view>

#include "ui/scene/Form.h"

namespace ui::stream {

class TNamedForm : public TForm {
 public:
  TNamedForm();
  const TClassInfo& ClassType() const override { return *class_; }
  // The table for `name` is made at the first use of the name and lives as long as the process.
  void SetClassName(std::string_view name);

 private:
  const TClassInfo* class_;
};

}  // namespace ui::stream
