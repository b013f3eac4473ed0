#pragma once
// How opacity meets the points of a gradient, the same in every renderer.

#include <algorithm>

#include "ui/base/Color.h"

namespace ui::render {

// A gradient point's alpha at an opacity (0..1): the product truncated to a whole 0..255.
inline unsigned GradientAlpha(TAlphaColor color, float opacity) {
  const float a = float(AlphaOf(color)) * opacity;
  if (!(a > 0)) return 0;
  return std::min(255u, unsigned(a));
}

}  // namespace ui::render
