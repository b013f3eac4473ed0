#pragma once
// Where a shape's fill and stroke go: the drawing rectangle that its outline is built on.

#include "ui/base/Geometry.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Types.h"

namespace ui {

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

// How far beyond its outline the stroke of `g` may draw: half its width, or for mitred joins as
// far as the mitre limit lets a mitre reach (renderers that stroke curves as flattened figures
// join their pieces too); 0 without a stroke.
float StrokeReach(const TShapeGeometry& g, const TStrokeBrush& stroke);

}  // namespace ui
