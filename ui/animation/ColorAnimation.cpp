#include "ui/animation/ColorAnimation.h"

#include <cmath>

#include "ui/rtti/PropInfo.h"

namespace ui {
namespace {
// The step of one channel, truncated toward zero. Eased curves that overshoot and times that are
// not numbers must not reach the float-to-integer conversion out of range.
int ChannelStep(int difference, float t) {
  const float product = float(difference) * t;
  if (std::isnan(product)) return 0;
  if (product >= 255.0f) return 255;
  if (product <= -255.0f) return -255;
  return int(product);
}
}  // namespace

TAlphaColor TColorAnimation::ValueAt(TAlphaColor start, TAlphaColor stop, float t) {
  TAlphaColor result = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int cs = int((start >> shift) & 0xFF);
    const int ce = int((stop >> shift) & 0xFF);
    int c = cs + ChannelStep(ce - cs, t);
    if (c < 0) c = 0;
    if (c > 255) c = 255;
    result |= TAlphaColor(c) << shift;
  }
  return result;
}

void TColorAnimation::ReadStartValue() {
  TObject* object = TargetObject();
  const TPropInfo* property = TargetProperty();
  if (!object || !property->IsOrdinal() || !property->getOrdinal) return;
  // A colour is the low 32 bits of the ordinal.
  startValue_ = TAlphaColor(std::uint64_t(property->getOrdinal(*object)));
}

void TColorAnimation::WriteValue(float t) {
  TObject* object = TargetObject();
  const TPropInfo* property = TargetProperty();
  if (!object || !CanWrite(*property)) return;
  property->setOrdinal(*object, ValueAt(startValue_, stopValue_, t));
}

const TClassInfo& TColorAnimation::StaticClass() {
  using C = TColorAnimation;
  static const TPropInfo props[] = {
      rtti::Color<&C::StartValue, &C::SetStartValue>("StartValue"),
      rtti::Color<&C::StopValue, &C::SetStopValue>("StopValue"),
  };
  static const TClassInfo info{"TColorAnimation", &TAnimation::StaticClass(), props,
                               [] { return std::unique_ptr<TComponent>(new TColorAnimation); }};
  return info;
}

}  // namespace ui
