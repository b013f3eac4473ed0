#pragma once
// Easing: maps the played fraction of a run to the fraction of the way from start to stop value.

#include "ui/animation/AnimationTypes.h"

namespace ui {

// `t` is the played fraction, 0 to 1; one that is not a number gives 0. Linear returns any other
// `t` itself, bit for bit, whatever `type`. The other curves return exactly 0 at t <= 0 and
// exactly 1 at t >= 1; in between, Elastic and Back overshoot below 0 or above 1.
float Interpolate(float t, TInterpolationType interpolation, TAnimationType type);

}  // namespace ui
