/*
 * Builds box, ellipse and path outlines, turns them into lines and curves, and decides whether a
 * point lies inside. A box keeps its radii as given; they are limited each time they are read, so
 * drawing and hit testing work from the same numbers. Contains settles plain boxes and ellipses by
 * arithmetic and runs rounded boxes and paths through ToPath, so a hit there follows the figures
 * that ToPath yields.
 */
#include "ui/scene/Outline.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

float LimitedRadius(float radius, float limit) {
  // The negated test also turns not-a-number into 0. A radius of 30 on a box 40 wide is limited to
  // 20.
  if (!(radius > 0)) return 0;
  return std::min(radius, std::max(limit, 0.0f));
}

// Adds the winding of the segment a->b around p: +1 crossing downwards left of p, -1 upwards.
int Winding(TPointF a, TPointF b, TPointF p) {
  // A segment covers the level of its upper end but not of its lower one, so a vertex between two
  // segments is not counted twice and a horizontal segment adds nothing. For p (5, 5) and a
  // segment from (10, 0) to (10, 10) the product is 50, which gives +1.
  if (a.Y <= p.Y) {
    if (b.Y > p.Y && (b.X - a.X) * (p.Y - a.Y) - (p.X - a.X) * (b.Y - a.Y) > 0) return 1;
  } else if (b.Y <= p.Y && (b.X - a.X) * (p.Y - a.Y) - (p.X - a.X) * (b.Y - a.Y) < 0) {
    return -1;
  }
  return 0;
}

TPointF CubicAt(TPointF p0, TPointF p1, TPointF p2, TPointF p3, float t) {
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y};
}

}  // namespace

TOutline TOutline::Box(const TRectF& rect, float rx, float ry, TCorners corners, bool bevel,
                       TSides sides) {
  TOutline o;
  o.kind_ = TKind::Box;
  o.rect_ = rect;
  o.rx_ = rx;
  o.ry_ = ry;
  o.corners_ = corners & TCorner::All;
  o.bevel_ = bevel;
  o.sides_ = sides & TSide::All;
  return o;
}

TOutline TOutline::Ellipse(const TRectF& rect) {
  TOutline o;
  o.kind_ = TKind::Ellipse;
  o.rect_ = rect;
  o.rx_ = rect.Width() / 2;
  o.ry_ = rect.Height() / 2;
  return o;
}

TOutline TOutline::FromPath(TPath path) {
  TOutline o;
  o.kind_ = TKind::Path;
  o.path_ = std::move(path);
  return o;
}

TOutline TOutline::OfUnknownKindForTests() {
  TOutline o;
  o.kind_ = TKind(0x7F);
  return o;
}

float TOutline::DrawnRadiusX() const {
  return LimitedRadius(rx_, rect_.Width() / 2);
}

float TOutline::DrawnRadiusY() const {
  return LimitedRadius(ry_, rect_.Height() / 2);
}

bool TOutline::IsPlainBox() const {
  return kind_ == TKind::Box && ((DrawnRadiusX() == 0 && DrawnRadiusY() == 0) || corners_ == 0);
}

TPath TOutline::ToPath() const {
  if (kind_ == TKind::Path) return path_;
  TPath path;
  const float l = rect_.Left, t = rect_.Top, r = rect_.Right, b = rect_.Bottom;
  if (kind_ == TKind::Box && IsPlainBox()) {
    path.Reserve(5, 4);
    path.MoveTo({l, t});
    path.LineTo({r, t});
    path.LineTo({r, b});
    path.LineTo({l, b});
    path.Close();
    return path;
  }
  const bool ellipse = kind_ == TKind::Ellipse;
  const TCorners corners = ellipse ? TCorner::All : corners_;
  const bool bevel = !ellipse && bevel_;
  const float rx = ellipse ? rx_ : DrawnRadiusX(), ry = ellipse ? ry_ : DrawnRadiusY();
  const float kx = kCornerControl * rx, ky = kCornerControl * ry;
  // Every form of corner finishes at `end`, where the next side begins; a square corner visits the
  // corner point first.
  auto corner = [&](TCorners which, TPointF cornerPoint, TPointF c1, TPointF c2, TPointF end) {
    if (!(corners & which)) {
      path.LineTo(cornerPoint);
      path.LineTo(end);
    } else if (bevel) {
      path.LineTo(end);
    } else {
      path.CurveTo(c1, c2, end);
    }
  };
  // At most two verbs and three points a corner, and the four sides between.
  path.Reserve(14, 17);
  path.MoveTo({l, t + ry});
  corner(TCorner::TopLeft, {l, t}, {l, t + ky}, {l + kx, t}, {l + rx, t});
  path.LineTo({r - rx, t});
  corner(TCorner::TopRight, {r, t}, {r - kx, t}, {r, t + ky}, {r, t + ry});
  path.LineTo({r, b - ry});
  corner(TCorner::BottomRight, {r, b}, {r, b - ky}, {r - kx, b}, {r - rx, b});
  path.LineTo({l + rx, b});
  corner(TCorner::BottomLeft, {l, b}, {l + kx, b}, {l, b - ky}, {l, b - ry});
  path.Close();
  return path;
}

bool TOutline::Contains(TPointF p) const {
  switch (kind_) {
    case TKind::Box:
      if (!rect_.Contains(p)) return false;
      if (IsPlainBox()) return true;
      break;
    case TKind::Ellipse: {
      // A flat ellipse is rejected before the divisions. With a rect from (0, 0) to (20, 10), the
      // point (15, 5) gives 0.25 and is inside, while (19, 9) gives 1.45 and is not.
      if (!(rx_ > 0) || !(ry_ > 0)) return false;
      const float dx = (p.X - (rect_.Left + rect_.Right) / 2) / rx_;
      const float dy = (p.Y - (rect_.Top + rect_.Bottom) / 2) / ry_;
      return dx * dx + dy * dy <= 1;
    }
    case TKind::Path:
      break;
    default:
      return false;
  }
  // Rounded boxes and paths: nonzero winding of the flattened figures.
  const TPath path = ToPath();
  const auto points = path.Points();
  std::size_t i = 0;
  int winding = 0;
  TPointF start{}, last{};
  auto edge = [&](TPointF to) {
    winding += Winding(last, to, p);
    last = to;
  };
  for (TPath::TVerb verb : path.Verbs()) {
    switch (verb) {
      case TPath::TVerb::Move:
        // Closes the previous figure if it was left open. Before the first move both points are
        // equal, so the edge adds nothing.
        edge(start);
        start = last = points[i++];
        break;
      case TPath::TVerb::Line:
        edge(points[i++]);
        break;
      case TPath::TVerb::Cubic: {
        const TPointF p0 = last, p1 = points[i], p2 = points[i + 1], p3 = points[i + 2];
        i += 3;
        constexpr int kSteps = 16;
        // Starts at 1 because `last` is already p0; step 16 lands on p3, so the chords join the
        // next segment without a gap.
        for (int s = 1; s <= kSteps; ++s) edge(CubicAt(p0, p1, p2, p3, float(s) / kSteps));
        break;
      }
      case TPath::TVerb::Close:
        edge(start);
        break;
    }
  }
  edge(start);
  // An inner figure running the same way as the outer one brings the sum to 2 and stays inside;
  // running the other way it brings 0, a hole.
  return winding != 0;
}

}  // namespace ui
