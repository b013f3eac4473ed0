#pragma once
// Upright circles and rounded boxes with solid colours, laid onto the pixels by exact coverage of
// their round boxes: the fill and the stroke of one shape in a single pass over its pixels. The
// fast renderer's shortcut for what this program animates most; everything else, and everything
// this declines, goes through the general rasterizer.

#include <cairo.h>

#include <cstdint>
#include <span>

#include "ui/render/Areas.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Outline.h"

namespace ui::render {

// Native 32-bit premultiplied pixels, rows `stride` bytes apart; nothing outside `clip` (disjoint
// rectangles within the image) is written.
struct TPixelTarget {
  std::uint8_t* data = nullptr;
  int stride = 0, width = 0, height = 0;
  std::span<const TRectI> clip;
};

// Fills `outline` with `fill` (none when null), then strokes it with `stroke` `strokeWidth` local
// units wide (none when null), under `device`, at `opacity`, as two source-over operations.
// Returns false, having drawn nothing, unless both brushes are solid (the stroke also undashed,
// mitred, on all sides), the outline is a circle or a box with equal circular corners (or square
// ones), and `device` keeps it upright and scales both axes alike; a plain box also needs its
// edges, and its stroke's, between whole pixels.
bool PaintSolidOutline(const TPixelTarget& target, const TOutline& outline, const TBrush* fill,
                       const TStrokeBrush* stroke, float strokeWidth, const cairo_matrix_t& device,
                       float opacity);

}  // namespace ui::render
