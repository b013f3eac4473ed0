#pragma once
// Where a shape's fill and stroke go: the drawing rectangle and the outline built on it.

#include <cairo.h>

#include "ui/base/Geometry.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Types.h"

namespace ui::render {

// The drawing rectangle of a shape and what is drawn on it, in local coordinates.
struct TShapeGeometry {
  TRectF rect;
  // The width the stroke is drawn with: the brush's Thickness, except for a stroke too thick for
  // the shape, which is narrowed for this drawing only.
  float strokeWidth = 0;
  bool drawFill = false;
  bool drawStroke = false;
};

// From the start rectangle (the local bounds, or a circle's centred square): shrunk by half the
// stroke thickness when there is a stroke, so that the stroke lies inside `start`; a stroke thicker
// than `start` suppresses the fill, is narrowed to min(width, height) and collapses the rectangle
// to 0.01 beyond its middle in that direction (width first, then height with the thickness as it
// then stands).
TShapeGeometry ComputeShapeGeometry(const TRectF& start, const TBrush& fill,
                                    const TStrokeBrush& stroke);

// The control points of a quarter ellipse sit this far from the corner point, as a fraction of the
// radius along each edge.
inline constexpr double kCornerControl = 0.4477152502;

// A corner radius as drawn: negative and not-a-number radii count as none, larger ones as `limit`.
double CornerRadius(float radius, double limit);

// Appends the closed outline of a rectangle with corners of radii rx, ry at the corners in
// `corners` (others square): starts at (left, top + ry) and runs clockwise. Radii are limited to
// 0..half the rectangle's width or height; with both 0 or no corners it is the plain rectangle.
// `bevel` cuts the rounded corners straight instead of curving them.
void AppendRoundRect(cairo_t* cr, const TRectF& r, float rx, float ry, TCorners corners,
                     bool bevel = false);

// Appends the ellipse inscribed in `r`.
void AppendEllipse(cairo_t* cr, const TRectF& r);

}  // namespace ui::render
