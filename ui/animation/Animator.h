#pragma once
// TAnimator: fire-and-forget property animations. A request stops every earlier animation of the
// same path on the same target (which jumps to its end value), then starts a new animation from
// the property's current value; the animation is released at a later pass of the message loop
// after it ends. Callers keep no reference.

#include <string_view>

#include "ui/animation/AnimationTypes.h"
#include "ui/base/Color.h"

namespace ui {

class TComponent;

class TAnimator {
 public:
  static void AnimateFloat(TComponent* target, std::string_view propertyName, float newValue,
                           float duration = 0.2f, TAnimationType type = TAnimationType::In,
                           TInterpolationType interpolation = TInterpolationType::Linear);
  static void AnimateColor(TComponent* target, std::string_view propertyName, TAlphaColor newValue,
                           float duration = 0.2f, TAnimationType type = TAnimationType::In,
                           TInterpolationType interpolation = TInterpolationType::Linear);
  // Stops (with a jump to the end value) every property animation attached to `target` whose
  // PropertyName equals `propertyName`, ASCII case ignored.
  static void StopPropertyAnimation(TComponent* target, std::string_view propertyName);
};

}  // namespace ui
