#include "ui/animation/Interpolation.h"

#include <cmath>
#include <numbers>

namespace ui {
namespace {

// The "In" form of each curve on 0..1; Out and InOut are built from it by symmetry.
double EaseIn(double t, TInterpolationType kind) {
  switch (kind) {
    case TInterpolationType::Linear:
      return t;
    case TInterpolationType::Quadratic:
      return t * t;
    case TInterpolationType::Cubic:
      return t * t * t;
    case TInterpolationType::Quartic:
      return t * t * t * t;
    case TInterpolationType::Quintic:
      return t * t * t * t * t;
    case TInterpolationType::Sinusoidal:
      return 1 - std::cos(t * std::numbers::pi / 2);
    case TInterpolationType::Exponential:
      return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case TInterpolationType::Circular:
      return 1 - std::sqrt(std::fmax(0.0, 1 - t * t));
    case TInterpolationType::Elastic: {
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      constexpr double period = 0.3;
      constexpr double shift = period / 4;
      const double u = t - 1;
      return -std::exp2(10 * u) * std::sin((u - shift) * 2 * std::numbers::pi / period);
    }
    case TInterpolationType::Back: {
      constexpr double overshoot = 1.70158;
      return t * t * ((overshoot + 1) * t - overshoot);
    }
    case TInterpolationType::Bounce: {
      // The bounce is naturally an "Out" curve: mirror it for In.
      double u = 1 - t;
      double out;
      if (u < 1 / 2.75) {
        out = 7.5625 * u * u;
      } else if (u < 2 / 2.75) {
        u -= 1.5 / 2.75;
        out = 7.5625 * u * u + 0.75;
      } else if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        out = 7.5625 * u * u + 0.9375;
      } else {
        u -= 2.625 / 2.75;
        out = 7.5625 * u * u + 0.984375;
      }
      return 1 - out;
    }
  }
  return t;
}

}  // namespace

float Interpolate(float t, TInterpolationType interpolation, TAnimationType type) {
  if (std::isnan(t)) return 0;
  // Linear is the path every run of this program takes; it must not be touched by any arithmetic.
  if (interpolation == TInterpolationType::Linear) return t;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double x = t;
  double y = 0;
  switch (type) {
    case TAnimationType::In:
      y = EaseIn(x, interpolation);
      break;
    case TAnimationType::Out:
      y = 1 - EaseIn(1 - x, interpolation);
      break;
    case TAnimationType::InOut:
      y = x < 0.5 ? EaseIn(2 * x, interpolation) / 2 : 1 - EaseIn(2 - 2 * x, interpolation) / 2;
      break;
  }
  return float(y);
}

}  // namespace ui
