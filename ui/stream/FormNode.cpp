/*
 * Finds a node's properties and children by a linear, case-sensitive scan in stored order; the
 * returned pointers lead into the node's vectors and are invalidated when those reallocate.
 */
#include "ui/stream/FormNode.h"

#include <algorithm>

namespace ui::stream {

const FormProperty* FormNode::FindProperty(std::string_view name) const {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [name](const FormProperty& p) { return p.name == name; });
  return it == properties.end() ? nullptr : &*it;
}

const FormNode* FormNode::FindChild(std::string_view name) const {
  auto it = std::find_if(children.begin(), children.end(),
                         [name](const FormNode& c) { return c.name == name; });
  return it == children.end() ? nullptr : &*it;
}

}  // namespace ui::stream
