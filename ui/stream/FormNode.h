#pragma once
// The document model of a component stream: one object with its class name, its name, its
// properties and its child objects, all in stored order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/stream/FormValue.h"

namespace ui::stream {

struct FormNode {
  std::string className;  // never empty in a valid stream
  std::string name;       // may be empty
  std::vector<FormProperty> properties;
  std::vector<FormNode> children;
  std::size_t offset = 0;  // where the class name starts in the stream or text it was read from

  // The first property named exactly `name`, or nullptr.
  const FormProperty* FindProperty(std::string_view name) const;
  // The first direct child named exactly `name`, or nullptr.
  const FormNode* FindChild(std::string_view name) const;
};

}  // namespace ui::stream
