#pragma once
// TClassRegistry: the component classes that one process context can create by name, in order of
// first registration. Names compare with ASCII case ignored.

#include <span>
#include <string_view>
#include <vector>

#include "ui/rtti/ClassInfo.h"

namespace ui {

class TClassRegistry {
 public:
  // Adds `cls`, or puts it in the place of a registered class of the same name.
  void Register(const TClassInfo& cls);
  const TClassInfo* Find(std::string_view name) const;
  std::span<const TClassInfo* const> Classes() const { return classes_; }

 private:
  std::vector<const TClassInfo*> classes_;
};

}  // namespace ui
