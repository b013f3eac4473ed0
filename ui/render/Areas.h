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

// Disjoint(rects), each limited to the image (0, 0)-(width, height); what is left empty is left
// out.
std::vector<TRectI> DisjointWithin(std::span<const TRectI> rects, int width, int height);

// Calls run(from, count) for each piece of the pixels x .. x + count - 1 of row y that lies in one
// of `areas`, area by area.
template <class TRun>
[[gnu::always_inline]] inline void ForEachInAreas(std::span<const TRectI> areas, int y, int x,
                                                  int count, TRun&& run) {
  const int end = x + count;
  for (const TRectI& a : areas) {
    if (y < a.y || y >= a.y + a.height) continue;
    const int from = x > a.x ? x : a.x, to = end < a.x + a.width ? end : a.x + a.width;
    if (to > from) run(from, to - from);
  }
}

}  // namespace ui::render
