/*
 * Turns path text into figures, keeps them with their tight box, and fits them to a rectangle on
 * request. SetData is the one place where text, figures and box change, so the three stay in step;
 * drawing, hit testing and DrawnRect work from the stored results and never parse. Outline goes
 * through Placed, which maps the figures from their box onto the given rectangle, or returns them
 * untouched in Original mode.
 */
#include "ui/scene/PathShape.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/rtti/PropInfo.h"
#include "ui/scene/PathData.h"
#include "ui/scene/ShapeGeometry.h"

namespace ui {

namespace {

// The box around two boxes, either of which may have no width or height (a straight line's).
TRectF Around(const TRectF& a, const TRectF& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// Where, for t strictly between 0 and 1, the cubic of coordinates a, b, c, d turns back: the roots
// of its derivative.
template <class TUse>
void Extremes(double a, double b, double c, double d, TUse&& use) {
  // B'(t)/3 = (b - a)(1 - t)^2 + 2 (c - b)(1 - t) t + (d - c) t^2 = p t^2 + q t + r
  const double p = (b - a) - 2 * (c - b) + (d - c), q = 2 * ((c - b) - (b - a)), r = b - a;
  auto take = [&](double t) {
    if (t > 0 && t < 1) use(t);
  };
  // Without a square term the derivative is a line with at most one root: for 0, 1, 1, 0, p is 0,
  // q is -2 and r is 1, so the curve turns at t = 0.5. This branch also keeps the divisions by 2p
  // below away from zero.
  if (std::fabs(p) < 1e-12) {
    if (q != 0) take(-r / q);
    return;
  }
  const double disc = q * q - 4 * p * r;
  if (disc < 0) return;
  const double s = std::sqrt(disc);
  take((-q + s) / (2 * p));
  take((-q - s) / (2 * p));
}

// The tight box around `path`, or nothing when it has no points.
std::optional<TRectF> TightBounds(const TPath& path) {
  const auto points = path.Points();
  if (points.empty()) return std::nullopt;
  // Seeded with a real point, since a default box would pull the origin into the result.
  TRectF box{points[0].X, points[0].Y, points[0].X, points[0].Y};
  auto add = [&](double x, double y) {
    box = Around(box, {float(x), float(y), float(x), float(y)});
  };
  std::size_t i = 0;
  TPointF last = points[0];
  for (TPath::TVerb verb : path.Verbs()) {
    switch (verb) {
      case TPath::TVerb::Move:
      case TPath::TVerb::Line:
        last = points[i++];
        add(last.X, last.Y);
        break;
      case TPath::TVerb::Cubic: {
        const TPointF p0 = last, p1 = points[i], p2 = points[i + 1], p3 = points[i + 2];
        i += 3;
        // Only points on the curve are added, its end here and its turning points below; the
        // control points p1 and p2 may lie well off it and would make the box too large.
        add(p3.X, p3.Y);
        auto at = [&](double t) {
          const double u = 1 - t;
          const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          add(a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y);
        };
        Extremes(p0.X, p1.X, p2.X, p3.X, at);
        Extremes(p0.Y, p1.Y, p2.Y, p3.Y, at);
        last = p3;
        break;
      }
      case TPath::TVerb::Close:
        break;
    }
  }
  return box;
}

}  // namespace

void TPathShape::SetData(std::string_view data) {
  if (data == data_) return;
  // Parsed before any member changes, so an exception leaves the old text, figures and box
  // together.
  TPath figures = ParsePathData(data);
  data_ = data;
  figures_ = std::move(figures);
  const std::optional<TRectF> bounds = TightBounds(figures_);
  hasFigures_ = bounds.has_value();
  bounds_ = bounds.value_or(TRectF{});
  AppearanceChanged();
}

void TPathShape::SetWrapMode(TPathWrapMode mode) {
  UpdateLook(wrapMode_, mode);
}

TPath TPathShape::Placed(const TRectF& rect) const {
  if (wrapMode_ == TPathWrapMode::Original) return figures_;
  // Each axis on its own, in double precision, rounded once.
  const double bw = bounds_.Width(), bh = bounds_.Height();
  // An axis with no extent gets scale 0, which avoids dividing by zero and puts its points at the
  // offset, the middle of the rectangle. Otherwise bounds from 10 to 30 on a rectangle from 0 to
  // 100 give scale 5 and offset -50, so 10 lands on 0 and 30 on 100.
  const double sx = bw > 0 ? rect.Width() / bw : 0, sy = bh > 0 ? rect.Height() / bh : 0;
  const double ox = bw > 0 ? rect.Left - bounds_.Left * sx : (rect.Left + rect.Right) / 2.0;
  const double oy = bh > 0 ? rect.Top - bounds_.Top * sy : (rect.Top + rect.Bottom) / 2.0;
  auto place = [&](TPointF p) { return TPointF{float(ox + p.X * sx), float(oy + p.Y * sy)}; };
  return MapPoints(figures_, place);
}

TOutline TPathShape::Outline(const TRectF& rect) const {
  return TOutline::FromPath(Placed(rect));
}

bool TPathShape::PointInObject(TPointF local) const {
  if (!hasFigures_) return false;
  return Outline(ShapeRect()).Contains(local);
}

TRectF TPathShape::DrawnRect() const {
  if (!hasFigures_) return LocalRect();
  const TShapeGeometry g = ComputeShapeGeometry(ShapeRect(), Fill(), Stroke());
  const float reach = StrokeReach(g, Stroke());
  // Original figures ignore the drawing rectangle and may lie outside the control, so their own
  // box counts.
  const TRectF drawn = wrapMode_ == TPathWrapMode::Original ? bounds_ : g.rect;
  return Around(LocalRect(), drawn.Inflated(reach, reach));
}

const TClassInfo& TPathShape::StaticClass() {
  using C = TPathShape;
  static const TPropInfo props[] = {
      rtti::String<&C::Data, &C::SetData>("Data"),
      rtti::Enumeration<&C::WrapMode, &C::SetWrapMode>("WrapMode", kPathWrapModeInfo),
  };
  static const TClassInfo info{
      "TPath", &TShape::StaticClass(), props,
      []() -> std::unique_ptr<TComponent> { return std::make_unique<TPathShape>(); }};
  return info;
}

}  // namespace ui
