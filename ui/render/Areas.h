#pragma once
// Whole-pixel rectangles of the window: the areas a paint redraws and presents.

#include <span>
#include <vector>

#include "ui/base/Geometry.h"

namespace ui::render {

// A rectangle of whole physical pixels.
struct TRectI {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const TRectI&, const TRectI&) = default;
};

// The whole physical pixels that cover the logical rectangle `r` at `scale`, limited to
// (0, 0)-(maxX, maxY); empty (zero size) when nothing is left.
TRectI SnapOutward(const TRectF& r, float scale, int maxX, int maxY);

// The pixels that `rects` cover, as rectangles that do not overlap, so that a translucent colour is
// laid over each pixel once: bands of rows where the same columns are covered, each split into its
// runs of columns, top to bottom and left to right.
std::vector<TRectI> Disjoint(std::span<const TRectI> rects);

}  // namespace ui::render
