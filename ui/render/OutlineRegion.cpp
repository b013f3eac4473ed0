#include "ui/render/OutlineRegion.h"

#include <algorithm>
#include <cmath>

namespace ui::render {

namespace {

struct TPoint {
  double x, y;
};

TPoint Map(const TAffine& m, double x, double y) {
  return {m.xx * x + m.xy * y + m.x0, m.yx * x + m.yy * y + m.y0};
}

double Length(double x, double y) {
  return std::sqrt(x * x + y * y);
}

// Walks a path's figures as polylines: `line(a, b)` for each segment, in device pixels when
// kOnDevice (every point of the path mapped once, curves flattened there, which the affine map
// leaves the same curves) and otherwise in the path's own units; `end(closed)` after each figure.
// Curves become as many segments as keep them within the flatness on the device.
template <bool kOnDevice, class TLine, class TEnd>
void Flatten(const TPath& path, const TAffine& device, TLine&& line, TEnd&& end) {
  const auto points = path.Points();
  auto at = [&](std::size_t k) {
    return kOnDevice ? Map(device, points[k].X, points[k].Y) : TPoint{points[k].X, points[k].Y};
  };
  // How far a second difference of points reaches on the device.
  auto onDevice = [&](double x, double y) {
    if (kOnDevice) return Length(x, y);
    const TPoint d = Map(device, x, y);
    return Length(d.x - device.x0, d.y - device.y0);
  };
  std::size_t i = 0;
  TPoint start{0, 0}, last{0, 0};
  bool open = false;
  auto finish = [&](bool closed) {
    if (!open) return;
    if (closed && (last.x != start.x || last.y != start.y)) line(last, start);
    end(closed);
    open = false;
    last = start;
  };
  for (TPath::TVerb verb : path.Verbs()) {
    switch (verb) {
      case TPath::TVerb::Move:
        finish(false);
        start = last = at(i);
        ++i;
        open = true;
        break;
      case TPath::TVerb::Line: {
        const TPoint p = at(i);
        ++i;
        open = true;
        if (p.x != last.x || p.y != last.y) line(last, p);
        last = p;
        break;
      }
      case TPath::TVerb::Cubic: {
        const TPoint p0 = last, p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        i += 3;
        open = true;
        // The second differences on the device bound how far the curve strays from its chords.
        const double dd = std::max(onDevice(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                   onDevice(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
        const int n = std::clamp(int(std::ceil(std::sqrt(0.75 * dd / kFlatness))), 1, 1000);
        // The points at t = k / n by forward differences of the cubic's polynomial, which in
        // double precision stray from it by far less than the flatness over a thousand steps.
        const double h = 1.0 / n;
        auto differences = [h](double q0, double q1, double q2, double q3, double d[3]) {
          const double b = 3 * (q1 - q0), c = 3 * (q2 - 2 * q1 + q0), a = q3 - q0 - b - c;
          d[0] = ((a * h + c) * h + b) * h;
          d[1] = (6 * a * h + 2 * c) * h * h;
          d[2] = 6 * a * h * h * h;
        };
        double dx[3], dy[3];
        differences(p0.x, p1.x, p2.x, p3.x, dx);
        differences(p0.y, p1.y, p2.y, p3.y, dy);
        TPoint prev = p0, at = p0;
        for (int k = 1; k <= n; ++k) {
          at.x += dx[0];
          at.y += dy[0];
          dx[0] += dx[1];
          dy[0] += dy[1];
          dx[1] += dx[2];
          dy[1] += dy[2];
          const TPoint p = k == n ? p3 : at;
          if (p.x != prev.x || p.y != prev.y) line(prev, p);
          prev = p;
        }
        last = p3;
        break;
      }
      case TPath::TVerb::Close:
        finish(true);
        break;
    }
  }
  finish(false);
}

void AppendPathRegion(const TPath& path, const TAffine& device, bool reversed,
                      std::vector<TSegment>& out) {
  TPoint start{0, 0}, last{0, 0};
  bool first = true;
  auto add = [&](TPoint a, TPoint b) {
    out.push_back(reversed ? TSegment{b.x, b.y, a.x, a.y} : TSegment{a.x, a.y, b.x, b.y});
  };
  // A fill closes every figure, open or not.
  Flatten<true>(
      path, device,
      [&](TPoint a, TPoint b) {
        if (first) start = a;
        first = false;
        add(a, b);
        last = b;
      },
      [&](bool closed) {
        if (!closed && !first && (last.x != start.x || last.y != start.y)) add(last, start);
        first = true;
      });
}

// A polygon of the stroke's pieces, turned so that all of them wind the same way.
void AppendPiece(std::initializer_list<TPoint> polygon, const TAffine& device,
                 std::vector<TSegment>& out) {
  const TPoint* p = polygon.begin();
  const std::size_t n = polygon.size();
  double area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint a = p[i], b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  if (area == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint a = Map(device, p[i].x, p[i].y),
                 b = Map(device, p[(i + 1) % n].x, p[(i + 1) % n].y);
    out.push_back(area > 0 ? TSegment{a.x, a.y, b.x, b.y} : TSegment{b.x, b.y, a.x, a.y});
  }
}

// Any outline: a quadrilateral along each segment of the flattened figures and a mitre (or, past
// the limit, a bevel) on the outer side of each join. Where the pieces overlap the coverage is
// full anyway; only pixels on the inner edge of a sharp turn may come out a little too dark.
void AppendGeneralStroke(const TPath& path, double half, const TAffine& device,
                         std::vector<TSegment>& out) {
  constexpr double kMiterLimit = 10;
  std::vector<TPoint> figure;
  auto segment = [&](TPoint a, TPoint b) {
    const double len = Length(b.x - a.x, b.y - a.y);
    const double nx = -(b.y - a.y) / len * half, ny = (b.x - a.x) / len * half;
    AppendPiece(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        device, out);
  };
  auto join = [&](TPoint a, TPoint v, TPoint b) {
    const double d1x = v.x - a.x, d1y = v.y - a.y, d2x = b.x - v.x, d2y = b.y - v.y;
    const double l1 = Length(d1x, d1y), l2 = Length(d2x, d2y);
    const double cross = (d1x * d2y - d1y * d2x) / (l1 * l2);
    if (std::fabs(cross) < 1e-9) return;
    // The outer side is the one the path turns away from.
    const double s = cross > 0 ? -1 : 1;
    const TPoint o1{v.x + s * -d1y / l1 * half, v.y + s * d1x / l1 * half};
    const TPoint o2{v.x + s * -d2y / l2 * half, v.y + s * d2x / l2 * half};
    const double dot = (d1x * d2x + d1y * d2y) / (l1 * l2);
    // The mitre reaches half / cos(theta / 2) from the vertex, theta the angle between the
    // segments' directions.
    const double cosHalf = std::sqrt(std::max(0.0, (1 + dot) / 2));
    if (cosHalf > 0 && 1 / cosHalf <= kMiterLimit) {
      const double mx = (o1.x + o2.x) / 2 - v.x, my = (o1.y + o2.y) / 2 - v.y;
      const double ml = Length(mx, my);
      const double reach = half / cosHalf;
      if (ml > 0) {
        AppendPiece({v, o1, {v.x + mx / ml * reach, v.y + my / ml * reach}, o2}, device, out);
        return;
      }
    }
    AppendPiece({v, o1, o2}, device, out);
  };
  Flatten<false>(
      path, device,
      [&](TPoint a, TPoint b) {
        if (figure.empty()) figure.push_back(a);
        figure.push_back(b);
      },
      [&](bool closed) {
        const std::size_t n = figure.size();
        for (std::size_t i = 0; i + 1 < n; ++i) segment(figure[i], figure[i + 1]);
        for (std::size_t i = 1; i + 1 < n; ++i) join(figure[i - 1], figure[i], figure[i + 1]);
        if (closed && n >= 3) join(figure[n - 2], figure[0], figure[1]);
        figure.clear();
      });
}

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

void AppendFillRegion(const TOutline& outline, const TAffine& device, std::vector<TSegment>& out) {
  AppendPathRegion(outline.ToPath(), device, false, out);
}

void AppendStrokeRegion(const TOutline& outline, double width, const TAffine& device,
                        std::vector<TSegment>& out) {
  const double h = width / 2;
  const float hf = float(h);
  const TRectF& r = outline.Rect();
  auto ring = [&](const TOutline& outer, const TOutline& inner, bool hasInner) {
    AppendPathRegion(outer.ToPath(), device, false, out);
    if (hasInner) AppendPathRegion(inner.ToPath(), device, true, out);
  };
  auto innerExists = [&] { return r.Width() > 2 * h && r.Height() > 2 * h; };
  switch (outline.Kind()) {
    case TOutline::TKind::Box: {
      if (outline.Sides() != TSide::All) {
        // Each side on its own with square ends, as far as the pen reaches past the corners.
        const TSides sides = outline.Sides();
        const float l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
        if (sides & TSide::Top)
          AppendPathRegion(TOutline::Box({l - hf, t - hf, rr + hf, t + hf}).ToPath(), device, false,
                           out);
        if (sides & TSide::Right)
          AppendPathRegion(TOutline::Box({rr - hf, t - hf, rr + hf, b + hf}).ToPath(), device,
                           false, out);
        if (sides & TSide::Bottom)
          AppendPathRegion(TOutline::Box({l - hf, b - hf, rr + hf, b + hf}).ToPath(), device, false,
                           out);
        if (sides & TSide::Left)
          AppendPathRegion(TOutline::Box({l - hf, t - hf, l + hf, b + hf}).ToPath(), device, false,
                           out);
        return;
      }
      if (outline.IsPlainBox()) {
        ring(TOutline::Box(r.Inflated(hf, hf)), TOutline::Box(r.Inflated(-hf, -hf)), innerExists());
        return;
      }
      const float rx = outline.DrawnRadiusX(), ry = outline.DrawnRadiusY();
      if (!outline.Bevel() && Near(rx, ry)) {
        // The offsets of a circular arc are the arcs of the same centre; inside, a corner whose
        // radius the pen exceeds comes out square.
        const TCorners c = outline.Corners();
        ring(TOutline::Box(r.Inflated(hf, hf), rx + hf, rx + hf, c),
             TOutline::Box(r.Inflated(-hf, -hf), std::max(0.0f, rx - hf), std::max(0.0f, rx - hf),
                           c),
             innerExists());
        return;
      }
      break;
    }
    case TOutline::TKind::Ellipse:
      if (Near(r.Width(), r.Height())) {
        ring(TOutline::Ellipse(r.Inflated(hf, hf)), TOutline::Ellipse(r.Inflated(-hf, -hf)),
             innerExists());
        return;
      }
      break;
    case TOutline::TKind::Path:
      break;
  }
  AppendGeneralStroke(outline.ToPath(), h, device, out);
}

std::optional<TSegmentBounds> BoundsOf(std::span<const TSegment> segments) {
  if (segments.empty()) return std::nullopt;
  TSegmentBounds b{segments[0].ax, segments[0].ay, segments[0].ax, segments[0].ay};
  for (const TSegment& s : segments) {
    b.left = std::min({b.left, s.ax, s.bx});
    b.right = std::max({b.right, s.ax, s.bx});
    b.top = std::min({b.top, s.ay, s.by});
    b.bottom = std::max({b.bottom, s.ay, s.by});
  }
  if (!std::isfinite(b.left) || !std::isfinite(b.top) || !std::isfinite(b.right) ||
      !std::isfinite(b.bottom))
    return std::nullopt;
  return b;
}

}  // namespace ui::render
