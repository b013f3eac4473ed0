#pragma once
// TColorAnimation: animates a colour (any ordinal property) from StartValue to StopValue, channel
// by channel.

#include "ui/animation/Animation.h"
#include "ui/base/Color.h"

namespace ui {

class TColorAnimation : public TAnimation {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  bool Writes(const TPropInfo& property) const override { return CanWrite(property); }

  TAlphaColor StartValue() const { return startValue_; }
  void SetStartValue(TAlphaColor v) { startValue_ = v; }
  TAlphaColor StopValue() const { return stopValue_; }
  void SetStopValue(TAlphaColor v) { stopValue_ = v; }

  // Each of the four channels, alpha included: cs + trunc(float(ce - cs) * t), kept within
  // 0..255. Truncation leans toward the start colour.
  static TAlphaColor ValueAt(TAlphaColor start, TAlphaColor stop, float t);

 protected:
  static bool CanWrite(const TPropInfo& property) {
    return property.IsOrdinal() && property.setOrdinal;
  }
  // Only an ordinal property gives a start value, and only one with a setter is written.
  void ReadStartValue() override;
  void WriteValue(float t) override;

 private:
  TAlphaColor startValue_ = TAlphaColors::White;
  TAlphaColor stopValue_ = TAlphaColors::White;
};

}  // namespace ui
