/*
 * Draws outlines through Cairo on an image kept by the renderer, then copies the wanted areas to
 * the caller's target. Begin sets up the image, surface and context, Clear and FillAndStroke draw
 * on that context, and End copies out and lets go of it, so drawing calls belong between the two.
 * Each fill or stroke runs in a saved state of its own: matrix first, then paint source, then
 * path, then restore.
 */
#include "ui/render/reference/CairoRenderer.h"

#include <algorithm>
#include <vector>

#include "ui/render/ReferenceRenderer.h"
#include "ui/render/reference/BrushSource.h"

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

// The pattern scaled by the width; a custom pattern has no data and stays solid.
void SetDash(cairo_t* cr, TStrokeDash dash, double width) {
  // Dash lengths are in user space: a unit of 3 at width 2 gives 6. An empty pattern passes a
  // count of 0, which turns dashing off in Cairo.
  std::vector<double> pattern;
  for (float unit : DashPattern(dash)) pattern.push_back(unit * width);
  cairo_set_dash(cr, pattern.data(), int(pattern.size()), 0);
}

void SetStrokeStyle(cairo_t* cr, const TStrokeBrush& stroke, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CairoCap(stroke.Cap()));
  cairo_set_line_join(cr, CairoJoin(stroke.Join()));
  // Joins sharper than about 11.5 degrees fall back to a bevel, since 1 / sin(angle / 2) then
  // exceeds 10.
  cairo_set_miter_limit(cr, 10);
  SetDash(cr, stroke.Dash(), width);
}

// Only some sides stroked: each named side of the box on its own, with square ends so that two
// neighbouring sides meet in a full corner.
void StrokeSides(cairo_t* cr, const TRectF& r, TSides sides) {
  const double l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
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
  // Replaces the cap SetStrokeStyle chose, so it has to come after that call. One stroke covers
  // all the sides, so a translucent brush doesn't darken the corners where they overlap.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_stroke(cr);
}

}  // namespace

void AppendPath(cairo_t* cr, const TPath& path) {
  const auto points = path.Points();
  // Index of the next unread point. Move and Line take one, Cubic three and Close none, so Move,
  // Cubic, Close uses four.
  std::size_t i = 0;
  for (TPath::TVerb verb : path.Verbs()) {
    switch (verb) {
      case TPath::TVerb::Move:
        cairo_move_to(cr, points[i].X, points[i].Y);
        ++i;
        break;
      case TPath::TVerb::Line:
        cairo_line_to(cr, points[i].X, points[i].Y);
        ++i;
        break;
      case TPath::TVerb::Cubic:
        cairo_curve_to(cr, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y,
                       points[i + 2].X, points[i + 2].Y);
        i += 3;
        break;
      case TPath::TVerb::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

TCairoRenderer::~TCairoRenderer() {
  Release();
}

// Clearing the pointers makes repeated calls harmless: Begin, End and the destructor all come
// through here.
void TCairoRenderer::Release() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

void TCairoRenderer::Begin(const TImageView& target, std::span<const TRectI> areas) {
  // The old surface points into the pixels of `scratch_`, so it goes before that image can be
  // replaced.
  Release();
  target_ = target;
  areas_ = DisjointWithin(areas, target.width, target.height);
  // Drawn unclipped into an image of its own and copied into the target's areas at the end:
  // clipped to the areas, Cairo's edges come out differently with the areas' shapes, and a window
  // repainted in pieces would no longer show what one paint of the whole draws.
  if (scratch_.Width() != target.width || scratch_.Height() != target.height)
    scratch_ = TImage(target.width, target.height);
  // Brings in what the target already shows, for drawing to blend over. Outside the areas old
  // pixels may remain, but End doesn't copy those.
  CopyAreas(target, scratch_.View());
  const TImageView view = scratch_.View();
  surface_ = cairo_image_surface_create_for_data(view.pixels, CAIRO_FORMAT_ARGB32, view.width,
                                                 view.height, view.stride);
  cr_ = cairo_create(surface_);
}

void TCairoRenderer::CopyAreas(const TImageView& from, const TImageView& to) const {
  for (const TRectI& a : areas_)
    for (int y = a.y; y < a.y + a.height; ++y)
      std::copy(from.Row(y) + a.x, from.Row(y) + a.x + a.width, to.Row(y) + a.x);
}

void TCairoRenderer::Enter(const TAffine& device) {
  cairo_save(cr_);
  const cairo_matrix_t m{device.xx, device.yx, device.xy, device.yy, device.x0, device.y0};
  cairo_set_matrix(cr_, &m);
  // Cairo's saved state doesn't include the path, so leftovers are dropped here. The caller owes
  // the matching cairo_restore.
  cairo_new_path(cr_);
}

void TCairoRenderer::Clear(TAlphaColor color) {
  cairo_save(cr_);
  // Replaces the pixels instead of blending; the alpha of `color` is ignored and the result is
  // opaque.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr_, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
  cairo_new_path(cr_);
  for (const TRectI& a : areas_) cairo_rectangle(cr_, a.x, a.y, a.width, a.height);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void TCairoRenderer::FillAndStroke(const TOutline& outline, const TBrush* fill,
                                   const TStrokeBrush* stroke, float width, const TRectF& layout,
                                   float opacity, const TAffine& device) {
  CheckOutlineKind(outline);
  // Fill before stroke, so that the stroke lies on top.
  if (fill) FillWith(outline, *fill, layout, opacity, device);
  if (stroke) StrokeWith(outline, width, *stroke, layout, opacity, device);
}

void TCairoRenderer::FillWith(const TOutline& outline, const TBrush& brush, const TRectF& layout,
                              float opacity, const TAffine& device) {
  Enter(device);
  // Needs the matrix from Enter, as `layout` is in user space. On false nothing is painted.
  if (SetBrushSource(cr_, brush, layout, opacity)) {
    AppendPath(cr_, outline.ToPath());
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
  }
  cairo_restore(cr_);
}

void TCairoRenderer::StrokeWith(const TOutline& outline, float width, const TStrokeBrush& brush,
                                const TRectF& layout, float opacity, const TAffine& device) {
  Enter(device);
  if (SetBrushSource(cr_, brush, layout, opacity)) {
    // The width is scaled by the matrix too: 2 under a scale of 1.5 draws 3 pixels wide.
    SetStrokeStyle(cr_, brush, width);
    if (outline.Kind() == TOutline::TKind::Box && outline.Sides() != TSide::All) {
      StrokeSides(cr_, outline.Rect(), outline.Sides());
    } else {
      AppendPath(cr_, outline.ToPath());
      cairo_stroke(cr_);
    }
  }
  cairo_new_path(cr_);
  cairo_restore(cr_);
}

void TCairoRenderer::End() {
  // Without a Begin before it, or called twice, End does nothing.
  if (!surface_) return;
  // Pending drawing must reach the pixels before they are read directly.
  cairo_surface_flush(surface_);
  Release();
  CopyAreas(scratch_.View(), target_);
  target_ = {};
}

bool HasReferenceRenderer() {
  return true;
}

std::unique_ptr<TRenderer> MakeReferenceRenderer() {
  return std::make_unique<TCairoRenderer>();
}

}  // namespace ui::render
