#pragma once
// The kinds of easing an animation can use. Under Linear the AnimationType has no effect.

#include "ui/rtti/ClassInfo.h"

namespace ui {

enum class TAnimationType { In, Out, InOut };
enum class TInterpolationType {
  Linear,
  Quadratic,
  Cubic,
  Quartic,
  Quintic,
  Sinusoidal,
  Exponential,
  Circular,
  Elastic,
  Back,
  Bounce
};

// The names the component stream uses for the values, in ordinal order.
extern const TEnumInfo kAnimationTypeInfo;
extern const TEnumInfo kInterpolationTypeInfo;

}  // namespace ui
