/*
 * Works out the rectangle and stroke width a shape is drawn with, and how far that stroke reaches
 * past its outline.
 */
#include "ui/scene/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace ui {

TShapeGeometry ComputeShapeGeometry(const TRectF& start, const TBrush& fill,
                                    const TStrokeBrush& stroke) {
  TShapeGeometry g;
  g.rect = start;
  g.drawFill = fill.Kind() != TBrushKind::None;
  if (stroke.Kind() == TBrushKind::None) return g;

  float t = stroke.Thickness();
  // Once the width test has narrowed t to this, t cannot exceed the height, so at most one
  // direction collapses. A 10 by 50 start at the origin with thickness 20 gives t = 10, x from 5
  // to 5.01 and y from 5 to 45.
  const float narrowed = std::min(start.Width(), start.Height());
  if (t > start.Width()) {
    g.drawFill = false;
    t = narrowed;
    const float mid = start.Left + start.Width() / 2;
    g.rect.Left = mid;
    g.rect.Right = mid + 0.01f;
  } else {
    g.rect.Left += t / 2;
    g.rect.Right -= t / 2;
  }
  if (t > start.Height()) {
    g.drawFill = false;
    t = narrowed;
    const float mid = start.Top + start.Height() / 2;
    g.rect.Top = mid;
    g.rect.Bottom = mid + 0.01f;
  } else {
    g.rect.Top += t / 2;
    g.rect.Bottom -= t / 2;
  }
  g.strokeWidth = t;
  // A start of zero width or height narrows a positive thickness to 0, and then neither stroke nor
  // fill is drawn.
  g.drawStroke = t > 0;
  return g;
}

float StrokeReach(const TShapeGeometry& g, const TStrokeBrush& stroke) {
  if (!g.drawStroke) return 0;
  const float half = g.strokeWidth / 2;
  return stroke.Join() == TStrokeJoin::Miter ? float(half * kStrokeMiterLimit) : half;
}

}  // namespace ui
