#pragma once
// Turns a brush into Cairo's paint source for one drawing operation.

#include <cairo.h>

#include "ui/base/Geometry.h"
#include "ui/scene/Brush.h"

namespace ui::render {

// Makes `brush` the source of `cr`, laid out on `rect` (the drawing rectangle in the current user
// space), with every colour's alpha multiplied by `opacity` (0..1). Returns false, leaving the
// source alone, when the brush paints nothing: kind None, a kind not drawn (bitmap, resource), or a
// gradient with fewer than two points.
bool SetBrushSource(cairo_t* cr, const TBrush& brush, const TRectF& rect, float opacity);

}  // namespace ui::render
