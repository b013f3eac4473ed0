#include "ui/animation/FloatAnimation.h"

#include "ui/rtti/PropInfo.h"

namespace ui {

float TFloatAnimation::ValueAt(float start, float stop, float t) {
  // Separate single-precision temporaries: each step is rounded, as the exact end values rely on
  // (contraction into a fused multiply-add is also switched off for the whole build).
  const float difference = stop - start;
  const float product = difference * t;
  const float value = start + product;
  return value;
}

void TFloatAnimation::ReadStartValue() {
  TObject* object = TargetObject();
  const TPropInfo* property = TargetProperty();
  if (!object || property->kind != TPropKind::Float || !property->getFloat) return;
  startValue_ = property->getFloat(*object);
}

void TFloatAnimation::WriteValue(float t) {
  TObject* object = TargetObject();
  const TPropInfo* property = TargetProperty();
  if (!object || !CanWrite(*property)) return;
  property->setFloat(*object, ValueAt(startValue_, stopValue_, t));
}

const TClassInfo& TFloatAnimation::StaticClass() {
  using C = TFloatAnimation;
  static const TPropInfo props[] = {
      rtti::Float<&C::StartValue, &C::SetStartValue>("StartValue"),
      rtti::Float<&C::StopValue, &C::SetStopValue>("StopValue"),
  };
  static const TClassInfo info{"TFloatAnimation", &TAnimation::StaticClass(), props,
                               [] { return std::unique_ptr<TComponent>(new TFloatAnimation); }};
  return info;
}

}  // namespace ui
