/*
 * Draws one shape through Cairo, fill first and stroke over it, on a single path. The geometry
 * comes first and may leave nothing to draw; then PaintSolidShape gets its try, and only a shape
 * it declines is outlined here. The path lives in the context between the steps, so each step has
 * to preserve it or build its own.
 */
#include "ui/render/ShapePainter.h"

#include <array>

#include "ui/render/BrushSource.h"
#include "ui/render/ShapeGeometry.h"
#include "ui/render/SolidShapePainter.h"
#include "ui/scene/Shape.h"

namespace ui::render {

namespace {

cairo_line_cap_t CairoCap(TStrokeCap cap) {
  return cap == TStrokeCap::Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t CairoJoin(TStrokeJoin join) {
  switch (join) {
    case TStrokeJoin::Round:
      return CAIRO_LINE_JOIN_ROUND;
    case TStrokeJoin::Bevel:
      return CAIRO_LINE_JOIN_BEVEL;
    case TStrokeJoin::Miter:
      break;
  }
  return CAIRO_LINE_JOIN_MITER;
}

// Dash patterns in multiples of the stroke width; a custom pattern has no data here and stays
// solid.
void SetDash(cairo_t* cr, TStrokeDash dash, double width) {
  // Six slots hold the longest pattern, DashDotDot. DashDot at width 2 becomes 6, 2, 2, 2.
  std::array<double, 6> pattern{};
  int count = 0;
  auto use = [&](std::initializer_list<double> units) {
    for (double u : units) pattern[count++] = u * width;
  };
  switch (dash) {
    case TStrokeDash::Dash:
      use({3, 1});
      break;
    case TStrokeDash::Dot:
      use({1, 1});
      break;
    case TStrokeDash::DashDot:
      use({3, 1, 1, 1});
      break;
    case TStrokeDash::DashDotDot:
      use({3, 1, 1, 1, 1, 1});
      break;
    case TStrokeDash::Solid:
    case TStrokeDash::Custom:
      break;
  }
  // A count of 0 turns dashing off, which also clears a pattern left in the context by an earlier
  // stroke. The width must be above 0, since Cairo rejects a pattern of zeros; drawStroke ensures
  // that.
  cairo_set_dash(cr, pattern.data(), count, 0);
}

void SetStrokeStyle(cairo_t* cr, const TStrokeBrush& stroke, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CairoCap(stroke.Cap()));
  cairo_set_line_join(cr, CairoJoin(stroke.Join()));
  cairo_set_miter_limit(cr, 10);
  SetDash(cr, stroke.Dash(), width);
}

// Only some sides stroked: each named side of the drawing rectangle on its own, with square ends
// so that two neighbouring sides meet in a full corner (still inside the shape's bounds).
void StrokeSides(cairo_t* cr, const TRectF& r, TSides sides) {
  const double l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
  // Each side starts with its own move, so Cairo makes no joins between them.
  if (sides & TSide::Top) {
    cairo_move_to(cr, l, t);
    cairo_line_to(cr, rr, t);
  }
  if (sides & TSide::Right) {
    cairo_move_to(cr, rr, t);
    cairo_line_to(cr, rr, b);
  }
  if (sides & TSide::Bottom) {
    cairo_move_to(cr, rr, b);
    cairo_line_to(cr, l, b);
  }
  if (sides & TSide::Left) {
    cairo_move_to(cr, l, b);
    cairo_line_to(cr, l, t);
  }
  // Replaces the brush's cap, so it has to come after SetStrokeStyle. A square end reaches half
  // the width further: at width 4 that is 2, just what the rectangle was inset by.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_stroke(cr);
}

}  // namespace

void PaintShape(cairo_t* cr, const TShape& shape, float opacity) {
  const TShapeGeometry g = ComputeShapeGeometry(shape.ShapeRect(), shape.Fill(), shape.Stroke());
  if (!g.drawFill && !g.drawStroke) return;
  if (PaintSolidShape(cr, shape, g, opacity)) return;

  const auto* rectangle = dynamic_cast<const TRectangle*>(&shape);
  const bool circle = dynamic_cast<const TCircle*>(&shape) != nullptr;
  cairo_new_path(cr);
  if (circle)
    AppendEllipse(cr, g.rect);
  else if (rectangle)
    AppendRoundRect(cr, g.rect, rectangle->XRadius(), rectangle->YRadius(), rectangle->Corners(),
                    rectangle->CornerType() == TCornerType::Bevel);
  else
    cairo_rectangle(cr, g.rect.Left, g.rect.Top, g.rect.Width(), g.rect.Height());

  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The path is preserved for the stroke below. When SetBrushSource returns false the fill is
  // skipped and the path is still there.
  if (g.drawFill && SetBrushSource(cr, shape.Fill(), g.rect, opacity)) cairo_fill_preserve(cr);
  if (g.drawStroke && SetBrushSource(cr, shape.Stroke(), g.rect, opacity)) {
    SetStrokeStyle(cr, shape.Stroke(), g.strokeWidth);
    // The mask drops bits that name no side, so that the comparison with All holds; shapes other
    // than rectangles are stroked all round.
    const TSides sides = rectangle ? rectangle->Sides() & TSide::All : TSide::All;
    if (sides == TSide::All) {
      cairo_stroke_preserve(cr);
    } else {
      // Drops the full outline, which would otherwise be stroked along with the chosen sides.
      cairo_new_path(cr);
      StrokeSides(cr, g.rect, sides);
    }
  }
  // The preserving calls leave the outline in the context; without this the caller's next path
  // would be added to it.
  cairo_new_path(cr);
}

}  // namespace ui::render
