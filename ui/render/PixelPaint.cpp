#include "ui/render/PixelPaint.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "ui/render/GradientAlpha.h"
#include "ui/render/PixelRuns.h"
#include "ui/render/vector/Pick.h"

namespace ui::render {

namespace {

std::uint32_t Channel16(double value) {
  return std::uint32_t(std::clamp(value, 0.0, 1.0) * 65535 + 0.5) >> 8;
}

}  // namespace

std::uint32_t PremultipliedColor(TAlphaColor color, double opacity) {
  const double a = AlphaOf(color) / 255.0 * opacity;
  return Channel16(a) << 24 | Channel16(RedOf(color) / 255.0 * a) << 16 |
         Channel16(GreenOf(color) / 255.0 * a) << 8 | Channel16(BlueOf(color) / 255.0 * a);
}

struct TRamp {
  static constexpr int kSteps = TPixelPaint::kSteps;
  std::vector<std::pair<TAlphaColor, float>> points;
  float opacity = 0;
  std::array<std::uint32_t, kSteps + 1> colors{};
  bool opaque = true;
};

namespace {

bool SamePoints(const TRamp& r, const TGradientPoints& points, float opacity) {
  if (r.opacity != opacity || r.points.size() != points.Count()) return false;
  for (std::size_t i = 0; i < points.Count(); ++i)
    if (r.points[i].first != points.Point(i).Color() ||
        r.points[i].second != points.Point(i).Offset())
      return false;
  return true;
}

// The colours at the steps of the parameter, for at least two points.
std::shared_ptr<const TRamp> RampOf(const TGradientPoints& points, float opacity) {
  constexpr std::size_t kKept = 8;
  thread_local std::vector<std::shared_ptr<TRamp>> kept;
  thread_local std::size_t next = 0;
  for (const std::shared_ptr<TRamp>& r : kept)
    if (SamePoints(*r, points, opacity)) return r;
  auto made = std::make_shared<TRamp>();
  if (kept.size() < kKept) {
    kept.push_back(made);
  } else {
    kept[next] = made;
    next = (next + 1) % kKept;
  }
  TRamp& r = *made;
  constexpr int kSteps = TRamp::kSteps;
  r.opacity = opacity;
  r.opaque = true;
  r.points.clear();
  for (std::size_t i = 0; i < points.Count(); ++i)
    r.points.emplace_back(points.Point(i).Color(), points.Point(i).Offset());
  // The points' colours with their alpha at the opacity (truncated, point by point), mixed
  // channel by channel between neighbouring points and then premultiplied.
  const std::size_t n = points.Count();
  std::size_t lo = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const float u = float(i) / kSteps;
    while (lo + 2 < n && u > points.Point(lo + 1).Offset()) ++lo;
    const TGradientPoint& first = points.Point(0);
    const TGradientPoint& last = points.Point(n - 1);
    TAlphaColor a = first.Color(), b = a;
    double w = 0;
    if (u <= first.Offset()) {
    } else if (u >= last.Offset()) {
      a = b = last.Color();
    } else {
      const TGradientPoint& p = points.Point(lo);
      const TGradientPoint& q = points.Point(lo + 1);
      a = p.Color();
      b = q.Color();
      const float span = q.Offset() - p.Offset();
      w = span > 0 ? std::clamp(double(u - p.Offset()) / span, 0.0, 1.0) : 0;
    }
    auto mix = [w](double x, double y) { return x + (y - x) * w; };
    const double alpha = mix(GradientAlpha(a, opacity), GradientAlpha(b, opacity)) / 255.0;
    auto channel = [](double v) { return std::uint32_t(std::clamp(v, 0.0, 255.0) + 0.5); };
    r.colors[std::size_t(i)] = channel(alpha * 255) << 24 |
                               channel(mix(RedOf(a), RedOf(b)) * alpha) << 16 |
                               channel(mix(GreenOf(a), GreenOf(b)) * alpha) << 8 |
                               channel(mix(BlueOf(a), BlueOf(b)) * alpha);
    r.opaque = r.opaque && r.colors[std::size_t(i)] >> 24 == 255;
  }
  return made;
}

// Pixels whose gradient steps are worked out together.
constexpr int kBlock = 64;

// A gradient's parameter at a pixel is worked out from the row's start, u + du * column, never from
// where a run starts: a run that the paint's areas cut in two gets the colours of the whole run.

// The ramp's step at each of `count` pixels from column `first` on, whose parameter, in steps, is
// `u` at column 0 and grows by `du`: a loop the compiler vectorises, leaving the table look-ups to
// a plain one.
void RampSteps(std::int32_t* steps, int count, float u, float du, int first) {
  constexpr float kLast = float(TPixelPaint::kSteps);
  for (int i = 0; i < count; ++i)
    steps[i] = std::int32_t(std::clamp(u + du * float(first + i), 0.0f, kLast));
}

// The same for a radial gradient: the distance from the origin of the point that lies at (x, y)
// at column 0 and moves by (dx, dy) from pixel to pixel, in steps.
void RadialSteps(std::int32_t* steps, int count, float x, float y, float dx, float dy, int first) {
  constexpr float kLast = float(TPixelPaint::kSteps);
  for (int i = 0; i < count; ++i) {
    const float px = x + dx * float(first + i), py = y + dy * float(first + i);
    steps[i] = std::int32_t(std::clamp(std::sqrt(px * px + py * py) + 0.5f, 0.0f, kLast));
  }
}

// A radial gradient's point at a pixel, as a float whose square and sums stay finite.
float Bounded(double v) {
  constexpr double kLargest = 1e30;
  return float(std::clamp(v, -kLargest, kLargest));
}

}  // namespace

TPixelPaint::TPixelPaint(const TBrush& brush, const TRectF& layout, float opacity,
                         const TAffine& device) {
  if (brush.Kind() == TBrushKind::Solid) {
    kind_ = TKind::Solid;
    color_ = PremultipliedColor(brush.Color(), opacity);
    opaque_ = color_ >> 24 == 255;
    return;
  }
  if (brush.Kind() != TBrushKind::Gradient) return;
  const TGradient& gradient = brush.Gradient();
  if (gradient.Points().Count() < 2) return;
  const bool radial = gradient.Style() == TGradientStyle::Radial;
  const std::optional<TAffine> inverse = device.Inverse();
  if (radial && (!(layout.Width() > 0) || !(layout.Height() > 0) || !inverse)) return;
  kind_ = TKind::Linear;
  rampHolder_ = RampOf(gradient.Points(), opacity);
  ramp_ = rampHolder_->colors.data();
  opaque_ = rampHolder_->opaque;
  if (radial) {
    // A pixel's centre back in local units, then in the layout taken as the square from -1 to 1,
    // whose inscribed circle is the gradient's end.
    toCircle_ = inverse->Then(TAffine::Translation(-layout.Left, -layout.Top))
                    .Then(TAffine::Scaling(2.0 / layout.Width(), 2.0 / layout.Height()))
                    .Then(TAffine::Translation(-1, -1))
                    .Then(TAffine::Scaling(kSteps, kSteps));
    kind_ = TKind::Radial;
    // A layout so small that no pixel's centre comes near its middle shows the last colour.
    constexpr double kSteepest = 1e12;
    const double steepest = std::max({std::fabs(toCircle_.xx), std::fabs(toCircle_.yx),
                                      std::fabs(toCircle_.xy), std::fabs(toCircle_.yy)});
    if (!(steepest <= kSteepest)) {
      kind_ = TKind::Solid;
      color_ = ramp_[kSteps];
    }
    return;
  }
  // The gradient's line in local units, and the parameter as a function of the device position:
  // u = g . (L^-1 (P - t) - S) for the device matrix's linear part L and offset t.
  const double l = layout.Left, t = layout.Top, w = layout.Width(), h = layout.Height();
  const double sx = l + gradient.StartPosition().X() * w;
  const double sy = t + gradient.StartPosition().Y() * h;
  const double ex = l + gradient.StopPosition().X() * w;
  const double ey = t + gradient.StopPosition().Y() * h;
  const double lengthSquared = (ex - sx) * (ex - sx) + (ey - sy) * (ey - sy);
  const double det = device.xx * device.yy - device.xy * device.yx;
  // No direction to run along (start on stop): every point has the parameter 0.
  if (!(lengthSquared > 0) || !(det != 0) || !std::isfinite(lengthSquared)) return;
  const double gx = (ex - sx) / lengthSquared, gy = (ey - sy) / lengthSquared;
  ux_ = (device.yy * gx - device.yx * gy) / det;
  uy_ = (device.xx * gy - device.xy * gx) / det;
  u0_ = -(ux_ * device.x0 + uy_ * device.y0) - (gx * sx + gy * sy);
  if (!std::isfinite(ux_) || !std::isfinite(uy_) || !std::isfinite(u0_)) ux_ = uy_ = u0_ = 0;
}

void TPixelPaint::Span(std::uint32_t* row, int x, int y, int count, std::uint32_t coverage) const {
  std::uint32_t* p = row + x;
  if (kind_ == TKind::Solid) {
    if (coverage == 255 && opaque_) {
      std::fill(p, p + count, color_);
      return;
    }
    OverRun(p, count, coverage == 255 ? color_ : MulPixel(color_, coverage));
    return;
  }
  // Linear first: one test for the gradients animations lay on most.
  if (kind_ != TKind::Linear) {
    if (kind_ == TKind::Radial) RadialSpan(p, x, y, count, coverage);
    return;
  }
  // In steps of the ramp, at column 0 of the row.
  const float uf = float((ux_ * 0.5 + uy_ * (y + 0.5) + u0_) * kSteps + 0.5);
  const float duf = float(ux_ * kSteps);
  constexpr float kLast = float(kSteps);
  auto step = [&](int column) {
    return std::size_t(std::clamp(uf + duf * float(column), 0.0f, kLast));
  };
  // Along lines of one colour (an upright shape with a vertical gradient), a run is one colour:
  // the steps only rise or only fall along a row, so equal ends mean one step throughout.
  if (step(x) == step(x + count - 1)) {
    const std::uint32_t c = ramp_[step(x)];
    if (coverage == 255 && opaque_)
      FillRun(reinterpret_cast<std::uint8_t*>(p), std::size_t(count), c);
    else
      OverRun(p, count, coverage == 255 ? c : MulPixel(c, coverage));
    return;
  }
  std::int32_t steps[kBlock];
  for (int done = 0; done < count; done += kBlock) {
    const int n = std::min(kBlock, count - done);
    RampSteps(steps, n, uf, duf, x + done);
    std::uint32_t* q = p + done;
    if (coverage == 255 && opaque_) {
      for (int i = 0; i < n; ++i) q[i] = ramp_[steps[i]];
    } else {
      for (int i = 0; i < n; ++i) q[i] = OverPixel(MulPixel(ramp_[steps[i]], coverage), q[i]);
    }
  }
}

void TPixelPaint::RadialSpan(std::uint32_t* p, int x, int y, int count,
                             std::uint32_t coverage) const {
  const double cy = y + 0.5;
  const float vx = Bounded(toCircle_.MapX(0.5, cy)), vy = Bounded(toCircle_.MapY(0.5, cy));
  const float dx = float(toCircle_.xx), dy = float(toCircle_.yx);
  std::int32_t steps[kBlock];
  for (int done = 0; done < count; done += kBlock) {
    const int n = std::min(kBlock, count - done);
    RadialSteps(steps, n, vx, vy, dx, dy, x + done);
    std::uint32_t* q = p + done;
    if (coverage == 255 && opaque_) {
      for (int i = 0; i < n; ++i) q[i] = ramp_[steps[i]];
    } else {
      for (int i = 0; i < n; ++i) q[i] = OverPixel(MulPixel(ramp_[steps[i]], coverage), q[i]);
    }
  }
}

template <class TUse>
void TPixelPaint::ForColors(int x, int y, TUse&& use) const {
  if (kind_ == TKind::Solid) {
    const TFourPixels::TColors colors = TFourPixels::Solid(color_);
    use([colors](int) { return colors; });
    return;
  }
  const std::uint32_t* ramp = ramp_;
  if (kind_ == TKind::Linear) {
    // In steps of the ramp, at column 0 of the row.
    const float u = float((ux_ * 0.5 + uy_ * (y + 0.5) + u0_) * kSteps + 0.5);
    const float du = float(ux_ * kSteps);
    use([=](int i) { return TFourPixels::Ramp(ramp, float(kSteps), u, du, float(x + i)); });
    return;
  }
  const double cy = y + 0.5;
  const float vx = Bounded(toCircle_.MapX(0.5, cy)), vy = Bounded(toCircle_.MapY(0.5, cy));
  const float dx = float(toCircle_.xx), dy = float(toCircle_.yx);
  use([=](int i) {
    return TFourPixels::Radial(ramp, float(kSteps), vx, vy, dx, dy, float(x + i));
  });
}

void TPixelPaint::Mask(std::uint32_t* row, int x, int y, int count,
                       const std::uint8_t* coverage) const {
  if (!Paints()) return;
  std::uint32_t* p = row + x;
  // One colour: eight pixels at a time where the processor can.
  if (kind_ == TKind::Solid) return OverMask(p, count, color_, coverage);
  // Four pixels at a time, whole groups first: a coverage of 0 lays nothing over, one of 255 the
  // colour itself.
  ForColors(x, y, [&](auto colors) {
    int i = 0;
    for (; i + 4 <= count; i += 4) TFourPixels::Over(p + i, 4, colors(i), coverage + i);
    if (i < count) TFourPixels::Over(p + i, count - i, colors(i), coverage + i);
  });
}

void TPixelPaint::MaskTwice(const TPixelPaint& under, const std::uint8_t* underCoverage,
                            const TPixelPaint& over, const std::uint8_t* overCoverage,
                            std::uint32_t* row, int x, int y, int count) {
  if (!under.Paints() || !over.Paints()) {
    under.Mask(row, x, y, count, underCoverage);
    over.Mask(row, x, y, count, overCoverage);
    return;
  }
  std::uint32_t* p = row + x;
  under.ForColors(x, y, [&](auto underColors) {
    over.ForColors(x, y, [&](auto overColors) {
      // Whole groups of four, which the compiler turns into plain loads and stores, then the rest.
      int i = 0;
      for (; i + 4 <= count; i += 4)
        TFourPixels::OverTwice(p + i, 4, underColors(i), underCoverage + i, overColors(i),
                               overCoverage + i);
      if (i < count)
        TFourPixels::OverTwice(p + i, count - i, underColors(i), underCoverage + i, overColors(i),
                               overCoverage + i);
    });
  });
}

}  // namespace ui::render
