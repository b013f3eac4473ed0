#include "ui/render/reference/BrushSource.h"

#include "ui/render/GradientAlpha.h"

#include <algorithm>
#include <cmath>

namespace ui::render {

namespace {

void SetSolid(cairo_t* cr, TAlphaColor c, double alpha) {
  cairo_set_source_rgba(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0, alpha);
}

void AddStops(cairo_pattern_t* pattern, const TGradientPoints& points, float opacity) {
  for (std::size_t i = 0; i < points.Count(); ++i) {
    const TGradientPoint& p = points.Point(i);
    const TAlphaColor c = p.Color();
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(double(p.Offset()), 0.0, 1.0),
                                      RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0,
                                      GradientAlpha(c, opacity) / 255.0);
  }
}

// The linear gradient from s to e of the current user space, expressed in device space. The colour
// parameter is an affine function of the device position, so a gradient with the same parameter
// exists there; its line runs along the parameter's device-space gradient, which stays correct
// under uneven scaling, where simply mapping the two end points would tilt the lines of one colour.
// Pixman walks a gradient without a transform several times faster than one with a turn in it.
// Null when the user space collapses.
cairo_pattern_t* DeviceLinearPattern(const cairo_matrix_t& ctm, double sx, double sy, double ex,
                                     double ey) {
  const double lengthSquared = (ex - sx) * (ex - sx) + (ey - sy) * (ey - sy);
  const double gx = (ex - sx) / lengthSquared, gy = (ey - sy) / lengthSquared;
  // a = L^-T g for the linear part L of the user-to-device matrix.
  const double det = ctm.xx * ctm.yy - ctm.xy * ctm.yx;
  const double ax = (gx * ctm.yy - ctm.yx * gy) / det, ay = (ctm.xx * gy - ctm.xy * gx) / det;
  const double aa = ax * ax + ay * ay;
  if (!(aa > 0) || !std::isfinite(aa)) return nullptr;
  double dsx = sx, dsy = sy;
  cairo_matrix_transform_point(&ctm, &dsx, &dsy);
  return cairo_pattern_create_linear(dsx, dsy, dsx + ax / aa, dsy + ay / aa);
}

bool SetGradient(cairo_t* cr, const TGradient& gradient, const TRectF& rect, float opacity) {
  const TGradientPoints& points = gradient.Points();
  if (points.Count() < 2) return false;
  const double l = rect.Left, t = rect.Top, w = rect.Width(), h = rect.Height();
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  cairo_pattern_t* pattern = nullptr;
  if (gradient.Style() == TGradientStyle::Radial) {
    // Drawn simply: from the middle of the rectangle out to its edges, stretched to its shape.
    if (!(w > 0) || !(h > 0)) return false;
    pattern = cairo_pattern_create_radial(0.5, 0.5, 0, 0.5, 0.5, 0.5);
    cairo_matrix_t toUnit;
    cairo_matrix_init_scale(&toUnit, 1 / w, 1 / h);
    cairo_matrix_translate(&toUnit, -l, -t);
    cairo_matrix_t inverse = ctm;
    cairo_matrix_invert(&inverse);
    cairo_matrix_multiply(&toUnit, &inverse, &toUnit);
    cairo_pattern_set_matrix(pattern, &toUnit);
  } else {
    const double sx = l + gradient.StartPosition().X() * w;
    const double sy = t + gradient.StartPosition().Y() * h;
    const double ex = l + gradient.StopPosition().X() * w;
    const double ey = t + gradient.StopPosition().Y() * h;
    pattern = DeviceLinearPattern(ctm, sx, sy, ex, ey);
    if (!pattern) {
      // No direction to run along (start on stop): every point has the parameter 0.
      const TAlphaColor c = gradient.InterpolateColor(0);
      SetSolid(cr, c, GradientAlpha(c, opacity) / 255.0);
      return true;
    }
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  AddStops(pattern, points, opacity);
  // Both patterns are given in device space: Cairo locks a source to the user space in effect
  // when it is set.
  cairo_identity_matrix(cr);
  cairo_set_source(cr, pattern);
  cairo_set_matrix(cr, &ctm);
  cairo_pattern_destroy(pattern);
  return true;
}

}  // namespace

bool SetBrushSource(cairo_t* cr, const TBrush& brush, const TRectF& rect, float opacity) {
  switch (brush.Kind()) {
    case TBrushKind::Solid:
      SetSolid(cr, brush.Color(), AlphaOf(brush.Color()) / 255.0 * opacity);
      return true;
    case TBrushKind::Gradient:
      return SetGradient(cr, brush.Gradient(), rect, opacity);
    case TBrushKind::None:
    case TBrushKind::Bitmap:
    case TBrushKind::Resource:
      break;
  }
  return false;
}

}  // namespace ui::render
