/*
 * Answers questions about the static class tables: which row has a name, whether one class
 * descends from another, how a value limit reads in words. Lookups scan one class's rows, then
 * follow `parent` until it is null, so a derived class's row hides an ancestor's row of the same
 * name. Found rows are returned as pointers into the tables.
 */
#include "ui/rtti/ClassInfo.h"

#include <charconv>
#include <cmath>

#include "ui/base/Text.h"

namespace ui {

bool TObject::InheritsFrom(const TClassInfo& cls) const {
  return ClassType().InheritsFrom(cls);
}

// The index found is the ordinal, so `names` must leave no gaps.
int TEnumInfo::Find(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], name)) return int(i);
  return -1;
}

// A refused row needs a non-empty reason, since an empty result means the value is taken.
std::string_view TEnumInfo::RefusalOf(int ordinal) const {
  for (const TRefusedValue& r : refused)
    if (r.ordinal == ordinal) return r.reason;
  return {};
}

namespace {
// The shortest digits that read back to the same number.
std::string FormatBound(double value) {
  char buffer[32];
  // to_chars writes no terminating zero; the length comes from `result.ptr`.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string TPropInfo::RangeText() const {
  const bool low = std::isfinite(minimum), high = std::isfinite(maximum);
  if (low && high) return "from " + FormatBound(minimum) + " to " + FormatBound(maximum);
  if (low) return "at least " + FormatBound(minimum);
  if (high) return "at most " + FormatBound(maximum);
  return {};
}

const TPropInfo* TClassInfo::FindProperty(std::string_view propName) const {
  for (const TClassInfo* c = this; c; c = c->parent)
    for (const TPropInfo& p : c->properties)
      if (SameText(p.name, propName)) return &p;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view methodName) const {
  for (const TClassInfo* c = this; c; c = c->parent)
    for (const TMethodInfo& m : c->methods)
      if (SameText(m.name, methodName)) return &m;
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view fieldName) const {
  for (const TClassInfo* c = this; c; c = c->parent)
    for (const TFieldInfo& f : c->fields)
      if (SameText(f.name, fieldName)) return &f;
  return nullptr;
}

// Compares table addresses, not names, so a class must always hand out the same table. A class
// inherits from itself here.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c; c = c->parent)
    if (c == &other) return true;
  return false;
}

}  // namespace ui
