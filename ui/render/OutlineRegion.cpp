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

double SquaredLength(double x, double y) {
  return x * x + y * y;
}

// Walks a path's figures as polylines: `line(a, b)` for each segment, in device pixels when
// kOnDevice (every point of the path mapped once, curves flattened there, which the affine map
// leaves the same curves) and otherwise in the path's own units; `end(closed, drawn, start)` after
// each figure, `drawn` false for a figure of a move alone, whose segments of no length were left
// out. Curves become as many segments as keep them within the flatness on the device.
template <bool kOnDevice, class TLine, class TEnd>
void Flatten(const TPath& path, const TAffine& device, TLine&& line, TEnd&& end) {
  const auto points = path.Points();
  auto at = [&](std::size_t k) {
    return kOnDevice ? Map(device, points[k].X, points[k].Y) : TPoint{points[k].X, points[k].Y};
  };
  // How far a second difference of points reaches on the device, squared.
  auto onDevice = [&](double x, double y) {
    if (kOnDevice) return SquaredLength(x, y);
    const TPoint d = Map(device, x, y);
    return SquaredLength(d.x - device.x0, d.y - device.y0);
  };
  std::size_t i = 0;
  TPoint start{0, 0}, last{0, 0};
  bool open = false, drawn = false;
  auto finish = [&](bool closed) {
    if (!open) return;
    if (closed && (last.x != start.x || last.y != start.y)) line(last, start);
    end(closed, drawn || closed, start);
    open = drawn = false;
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
        open = drawn = true;
        if (p.x != last.x || p.y != last.y) line(last, p);
        last = p;
        break;
      }
      case TPath::TVerb::Cubic: {
        const TPoint p0 = last, p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        i += 3;
        // The second differences on the device bound how far the curve strays from its chords.
        // (The root of the larger square is the larger root: a root is rounded correctly, so it
        // keeps the order of what it is taken of.)
        const double dd =
            std::sqrt(std::max(onDevice(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                               onDevice(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y)));
        // Bounded before it becomes an int: a curve far out (or not a number) takes the most
        // steps (or one).
        const double steps = std::ceil(std::sqrt(0.75 * dd / kFlatness));
        const int n = steps >= 1000 ? 1000 : steps > 1 ? int(steps) : 1;
        open = drawn = true;
        last = p3;
        // Flat enough for its chord alone, as a caption's small curves mostly are.
        if (n == 1) {
          if (p3.x != p0.x || p3.y != p0.y) line(p0, p3);
          break;
        }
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
      [&](bool closed, bool, TPoint) {
        if (!closed && !first && (last.x != start.x || last.y != start.y)) add(last, start);
        first = true;
      });
}

// Any outline, flattened in local units and stroked figure by figure.
void AppendGeneralStroke(const TPath& path, const TPen& pen, const TAffine& device,
                         std::vector<TSegment>& out) {
  TStroker stroker(pen, device, out);
  std::vector<TLocalPoint> figure;
  Flatten<false>(
      path, device,
      [&](TPoint a, TPoint b) {
        if (figure.empty()) figure.push_back({a.x, a.y});
        figure.push_back({b.x, b.y});
      },
      [&](bool closed, bool drawn, TPoint start) {
        if (figure.empty() && drawn) figure.push_back({start.x, start.y});
        stroker.Figure(figure, closed);
        figure.clear();
      });
}

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

void AppendFillRegion(const TOutline& outline, const TAffine& device, std::vector<TSegment>& out) {
  if (outline.Kind() == TOutline::TKind::Path)
    return AppendPathRegion(outline.Figures(), device, false, out);
  AppendPathRegion(outline.ToPath(), device, false, out);
}

void AppendStrokeRegion(const TOutline& outline, const TPen& pen, const TAffine& device,
                        std::vector<TSegment>& out) {
  if (!(pen.width > 0)) return;
  const double h = pen.width / 2;
  const float hf = float(h);
  const TRectF& r = outline.Rect();
  auto ring = [&](const TOutline& outer, const TOutline& inner, bool hasInner) {
    AppendPathRegion(outer.ToPath(), device, false, out);
    if (hasInner) AppendPathRegion(inner.ToPath(), device, true, out);
  };
  auto innerExists = [&] { return r.Width() > 2 * h && r.Height() > 2 * h; };
  // A closed ring has no caps, and a solid one no dashes (Custom is drawn solid); an outline of
  // no width or height is no ring, but a line drawn there and back, or a dot.
  const bool solid = DashPattern(pen.dash).empty() && r.Width() > 0 && r.Height() > 0;
  switch (outline.Kind()) {
    case TOutline::TKind::Box: {
      if (outline.Sides() != TSide::All) {
        // Each side on its own, as far as the pen reaches past the corners: no joins, and the
        // same square ends whatever the cap.
        TStroker(pen, device, out).Sides(r, outline.Sides());
        return;
      }
      if (!solid) break;
      if (outline.IsPlainBox()) {
        // Its corners are joins: square when mitred (a right angle is well within the limit),
        // otherwise rounded or cut about the corner, half the pen out.
        const bool square = pen.join == TStrokeJoin::Miter;
        const float corner = square ? 0 : hf;
        ring(TOutline::Box(r.Inflated(hf, hf), corner, corner, TCorner::All,
                           pen.join == TStrokeJoin::Bevel),
             TOutline::Box(r.Inflated(-hf, -hf)), innerExists());
        return;
      }
      const float rx = outline.DrawnRadiusX(), ry = outline.DrawnRadiusY();
      const TCorners c = outline.Corners();
      // Corners left square are joins too.
      if (!outline.Bevel() && Near(rx, ry) &&
          (c == TCorner::All || pen.join == TStrokeJoin::Miter)) {
        // The offsets of a circular arc are the arcs of the same centre; inside, a corner whose
        // radius the pen exceeds comes out square.
        ring(TOutline::Box(r.Inflated(hf, hf), rx + hf, rx + hf, c),
             TOutline::Box(r.Inflated(-hf, -hf), std::max(0.0f, rx - hf), std::max(0.0f, rx - hf),
                           c),
             innerExists());
        return;
      }
      break;
    }
    case TOutline::TKind::Ellipse:
      if (solid && Near(r.Width(), r.Height())) {
        ring(TOutline::Ellipse(r.Inflated(hf, hf)), TOutline::Ellipse(r.Inflated(-hf, -hf)),
             innerExists());
        return;
      }
      break;
    case TOutline::TKind::Path:
      break;
  }
  if (outline.Kind() == TOutline::TKind::Path)
    return AppendGeneralStroke(outline.Figures(), pen, device, out);
  AppendGeneralStroke(outline.ToPath(), pen, device, out);
}

std::optional<TSegmentBounds> BoundsOf(std::span<const TSegment> segments) {
  if (segments.empty()) return std::nullopt;
  // x and y side by side, two lanes of one register for every compiler that builds us (GCC's and
  // Clang's vector types, lowered to plain code where there is no vector unit). Each bound takes
  // one end after the other as std::min and std::max would, so that an end that is not a number
  // is passed over.
  using TPair = double __attribute__((vector_size(16)));
  auto pair = [](double x, double y) { return TPair{x, y}; };
  TPair low = pair(segments[0].ax, segments[0].ay), high = low;
  for (const TSegment& s : segments) {
    const TPair a = pair(s.ax, s.ay), b = pair(s.bx, s.by);
    low = a < low ? a : low;
    low = b < low ? b : low;
    high = high < a ? a : high;
    high = high < b ? b : high;
  }
  const TSegmentBounds bounds{low[0], low[1], high[0], high[1]};
  if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top) || !std::isfinite(bounds.right) ||
      !std::isfinite(bounds.bottom))
    return std::nullopt;
  return bounds;
}

}  // namespace ui::render
