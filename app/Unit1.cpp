/*
 * Turns pointer entry and exit on Circle1 and Rectangle2 into groups of property animations, and
 * publishes the form's fields and handlers by name. A handler only issues its requests; the
 * animation timer moves the values afterwards. Requests of one group share a duration, and each
 * leave handler targets the same property paths as its enter handler, so no property is left at
 * its hover value.
 */
#include "Unit1.h"

#include "ui/animation/Animator.h"
#include "ui/rtti/PropInfo.h"

using ui::TAnimator;
using ui::TAnimationType;
using ui::TInterpolationType;

// The handlers use their own members rather than this pointer, so they also work on a form built
// without CreateForm, as the benchmark does.
TForm1* Form1 = nullptr;

void TForm1::Circle1MouseEnter(ui::TObject*) {
  // The first number is the end value, the second the duration in seconds: scale.x runs to 2 over
  // 2 s.
  TAnimator::AnimateFloat(Circle1, "scale.x", 2.0f, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  // Same target and duration as scale.x, which keeps the circle round while it grows.
  TAnimator::AnimateFloat(Circle1, "scale.y", 2.0f, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Circle1, "opacity", 0.5f, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Circle1, "stroke.thickness", 4.0f, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateColor(Circle1, "fill.color", 0xFF00FFFF, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateColor(Circle1, "stroke.color", 0xFFFFFF00, 2.0f, TAnimationType::In, TInterpolationType::Linear);
}

// A new request on a path first stops the running one, which jumps to its end value. Leaving 1 s
// into the enter animation therefore takes scale.x to 2 at once, then down to 1 over 2 s.
void TForm1::Circle1MouseLeave(ui::TObject*) {
  TAnimator::AnimateFloat(Circle1, "scale.x", 1.0f, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Circle1, "scale.y", 1.0f, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Circle1, "opacity", 1.0f, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Circle1, "stroke.thickness", 1.0f, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateColor(Circle1, "fill.color", 0xFF0000FF, 2.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateColor(Circle1, "stroke.color", 0xFF000000, 2.0f, TAnimationType::In, TInterpolationType::Linear);
}

void TForm1::Rectangle2MouseEnter(ui::TObject*) {
  TAnimator::AnimateColor(Rectangle2, "stroke.color", 0xFF000000, 1.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Rectangle2, "opacity", 1.0f, 1.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Rectangle2, "stroke.thickness", 10.0f, 1.0f, TAnimationType::In, TInterpolationType::Linear);
  // Both radii move together so that the corners stay circular.
  TAnimator::AnimateFloat(Rectangle2, "XRadius", 10.0f, 1.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Rectangle2, "YRadius", 10.0f, 1.0f, TAnimationType::In, TInterpolationType::Linear);
}

void TForm1::Rectangle2MouseLeave(ui::TObject*) {
  TAnimator::AnimateColor(Rectangle2, "stroke.color", 0xFFFF0000, 1.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Rectangle2, "opacity", 0.5f, 1.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Rectangle2, "stroke.thickness", 1.0f, 1.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Rectangle2, "XRadius", 0.0f, 1.0f, TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(Rectangle2, "YRadius", 0.0f, 1.0f, TAnimationType::In, TInterpolationType::Linear);
}

const ui::TClassInfo& TForm1::StaticClass() {
  namespace rtti = ui::rtti;
  // The compiler checks the member pointers but not the quoted names, which must match those in
  // the form description.
  static const ui::TFieldInfo fields[] = {
      rtti::FieldRef<TForm1, ui::TLayout, &TForm1::Layout1>("Layout1"),
      rtti::FieldRef<TForm1, ui::TButton, &TForm1::Button>("Button"),
      rtti::FieldRef<TForm1, ui::TCircle, &TForm1::Circle1>("Circle1"),
      rtti::FieldRef<TForm1, ui::TRectangle, &TForm1::Rectangle1>("Rectangle1"),
      rtti::FieldRef<TForm1, ui::TRectangle, &TForm1::Rectangle2>("Rectangle2"),
      rtti::FieldRef<TForm1, ui::TFloatAnimation, &TForm1::aniRotationOnMouseOver>(
          "aniRotationOnMouseOver"),
      rtti::FieldRef<TForm1, ui::TFloatAnimation, &TForm1::aniRotationOnMouseLeave>(
          "aniRotationOnMouseLeave"),
  };
  static const ui::TMethodInfo methods[] = {
      rtti::Method<TForm1, &TForm1::Circle1MouseEnter>("Circle1MouseEnter"),
      rtti::Method<TForm1, &TForm1::Circle1MouseLeave>("Circle1MouseLeave"),
      rtti::Method<TForm1, &TForm1::Rectangle2MouseEnter>("Rectangle2MouseEnter"),
      rtti::Method<TForm1, &TForm1::Rectangle2MouseLeave>("Rectangle2MouseLeave"),
  };
  // Function-local statics are built once, on the first call, so every caller gets the same
  // object.
  static const ui::TClassInfo info{"TForm1", &ui::TForm::StaticClass(), {}, nullptr, methods, fields};
  return info;
}
