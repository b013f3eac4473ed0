/*
 * Passes the class descriptions of the float and color animations to RegisterClass.
 */
#include "ui/animation/Registry.h"

#include "ui/animation/ColorAnimation.h"
#include "ui/animation/FloatAnimation.h"

namespace ui {
void RegisterAnimationClasses() {
  RegisterClass(TFloatAnimation::StaticClass());
  RegisterClass(TColorAnimation::StaticClass());
}
}  // namespace ui
