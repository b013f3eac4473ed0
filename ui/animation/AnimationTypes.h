#pragma once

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

}  // namespace ui
