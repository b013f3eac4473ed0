/*
 * Insets a shape's rectangle to make room for its stroke, and turns rectangles into Cairo path
 * segments. The outline functions only append to the context's path, so filling or stroking it is
 * left to the caller. Ellipses go through the same corner code as rounded rectangles.
 */
#include "ui/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace ui::render {

TShapeGeometry ComputeShapeGeometry(const TRectF& start, const TBrush& fill,
                                    const TStrokeBrush& stroke) {
  TShapeGeometry g;
  g.rect = start;
  g.drawFill = fill.Kind() != TBrushKind::None;
  if (stroke.Kind() == TBrushKind::None) return g;

  float t = stroke.Thickness();
  const float narrowed = std::min(start.Width(), start.Height());
  // For a 10 by 40 start and a stroke of 20, t becomes 10 and the rectangle runs from 5 to 5.01
  // across. The height test then sees 10, not 20, so top and bottom are inset by 5 to 5 and 35.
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
  // A start of zero width or height narrows t to 0, which turns the stroke off too.
  g.drawStroke = t > 0;
  return g;
}

double CornerRadius(float radius, double limit) {
  if (!(radius > 0)) return 0;
  return std::min(double(radius), limit);
}

void AppendRoundRect(cairo_t* cr, const TRectF& rect, float xRadius, float yRadius,
                     TCorners corners, bool bevel) {
  const double l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
  const double rx = CornerRadius(xRadius, (r - l) / 2), ry = CornerRadius(yRadius, (b - t) / 2);
  // One zero radius alone does not take this shortcut.
  if ((rx == 0 && ry == 0) || (corners & TCorner::All) == 0) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  const double kx = kCornerControl * rx, ky = kCornerControl * ry;
  auto corner = [&](TCorners which, double cornerX, double cornerY, double c1x, double c1y,
                    double c2x, double c2y, double endX, double endY) {
    // A square corner still ends one radius along the next edge, where the following line picks
    // up.
    if (!(corners & which)) {
      cairo_line_to(cr, cornerX, cornerY);
      cairo_line_to(cr, endX, endY);
    } else if (bevel) {
      cairo_line_to(cr, endX, endY);
    } else {
      cairo_curve_to(cr, c1x, c1y, c2x, c2y, endX, endY);
    }
  };
  // Starting below the top-left corner lets cairo_close_path draw the left edge.
  cairo_move_to(cr, l, t + ry);
  corner(TCorner::TopLeft, l, t, l, t + ky, l + kx, t, l + rx, t);
  cairo_line_to(cr, r - rx, t);
  corner(TCorner::TopRight, r, t, r - kx, t, r, t + ky, r, t + ry);
  cairo_line_to(cr, r, b - ry);
  corner(TCorner::BottomRight, r, b, r, b - ky, r - kx, b, r - rx, b);
  cairo_line_to(cr, l + rx, b);
  corner(TCorner::BottomLeft, l, b, l + kx, b, l, b - ky, l, b - ry);
  cairo_close_path(cr);
}

void AppendEllipse(cairo_t* cr, const TRectF& r) {
  // Half-size radii shrink the straight edges to nothing, leaving four quarter curves.
  AppendRoundRect(cr, r, r.Width() / 2, r.Height() / 2, TCorner::All);
}

}  // namespace ui::render
