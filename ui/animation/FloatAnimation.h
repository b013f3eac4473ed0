#pragma once
// TFloatAnimation: animates a single-precision float property from StartValue to StopValue.

#include "ui/animation/Animation.h"

namespace ui {

class TFloatAnimation : public TAnimation {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  bool Writes(const TPropInfo& property) const override { return CanWrite(property); }

  float StartValue() const { return startValue_; }
  void SetStartValue(float v) { startValue_ = v; }
  float StopValue() const { return stopValue_; }
  void SetStopValue(float v) { stopValue_ = v; }

  // start + (stop - start) * t with every operation rounded to single precision.
  static float ValueAt(float start, float stop, float t);

 protected:
  static bool CanWrite(const TPropInfo& property) {
    return property.kind == TPropKind::Float && property.setFloat;
  }
  // Only a float property gives a start value, and only a float property is written.
  void ReadStartValue() override;
  void WriteValue(float t) override;

 private:
  float startValue_ = 0;
  float stopValue_ = 0;
};

}  // namespace ui
