#pragma once
// Finds the property that an animation's dotted path ("stroke.color", "scale.x") names, starting
// from the animation's target, through the reflection tables.

#include <optional>
#include <string_view>

#include "ui/scene/Component.h"

namespace ui {

// A resolved property: `property` of `object`. `owner` is the component whose lifetime bounds
// `object` (the target, or the target's child named in the path); `object` must not be used once
// `owner.Get()` is null.
struct TPropertyTarget {
  TObject* object = nullptr;
  const TPropInfo* property = nullptr;
  TWeakRef owner;

  // The object while its owner lives, else null.
  TObject* Object() const { return owner.Get() ? object : nullptr; }
};

// Resolves `path` on `target`: for each segment before a point, an object-valued property of the
// current object is entered; failing that, a child of `target` with that component name is
// entered when it has a property named by the rest of the path; failing both, the segment is
// passed over. The last segment must name a property of the object reached. Names compare with
// ASCII case ignored. Empty when the path is empty or the last property does not exist; the
// property's kind is not examined.
std::optional<TPropertyTarget> ResolvePropertyPath(TComponent& target, std::string_view path);

}  // namespace ui
