#include "ui/animation/PropertyPath.h"

namespace ui {

std::optional<TPropertyTarget> ResolvePropertyPath(TComponent& target, std::string_view path) {
  if (path.empty()) return std::nullopt;
  TObject* current = &target;
  TComponent* owner = &target;
  std::string_view rest = path;
  for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos;) {
    const std::string_view segment = rest.substr(0, dot);
    rest = rest.substr(dot + 1);
    const TPropInfo* info = current->ClassType().FindProperty(segment);
    if (info && info->kind == TPropKind::Object && info->getObject) {
      if (TObject* sub = info->getObject(*current)) {
        current = sub;
        continue;
      }
    }
    // The child rule looks only among the target's own children, and only when the whole rest
    // of the path is one of the child's property names.
    if (TComponent* child = target.FindChild(segment)) {
      if (child->ClassType().FindProperty(rest)) {
        current = child;
        owner = child;
        continue;
      }
    }
    // Neither: the segment is passed over and the walk goes on from the same object.
  }
  const TPropInfo* property = current->ClassType().FindProperty(rest);
  if (!property) return std::nullopt;
  return TPropertyTarget{current, property, owner->WeakRef()};
}

}  // namespace ui
