#pragma once
// Expected colours worked out from first principles (source-over blending, linear gradients), to
// compare painted pixels against.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/base/Geometry.h"
#include "ui/render/Renderer.h"

namespace ui::test {

// An unpremultiplied colour with channels in 0..255 as reals, so blends keep their fractions.
struct TRgb {
  double r = 0, g = 0, b = 0;
};

inline TRgb Rgb(std::uint32_t c) {
  return {double((c >> 16) & 0xFF), double((c >> 8) & 0xFF), double(c & 0xFF)};
}

// `src` at `alpha` (0..1) composited source-over onto the opaque `dst`.
inline TRgb Over(TRgb src, double alpha, TRgb dst) {
  return {src.r * alpha + dst.r * (1 - alpha), src.g * alpha + dst.g * (1 - alpha),
          src.b * alpha + dst.b * (1 - alpha)};
}
inline TRgb Over(std::uint32_t src, double alpha, TRgb dst) {
  return Over(Rgb(src), alpha, dst);
}

// The colour of a two-point linear gradient from `from` at S to `to` at E at point `p`.
inline TRgb LinearGradientAt(TPointF s, TPointF e, std::uint32_t from, std::uint32_t to,
                             TPointF p) {
  const double dx = double(e.X) - s.X, dy = double(e.Y) - s.Y;
  double u = ((p.X - double(s.X)) * dx + (p.Y - double(s.Y)) * dy) / (dx * dx + dy * dy);
  u = std::clamp(u, 0.0, 1.0);
  const TRgb a = Rgb(from), b = Rgb(to);
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u};
}

// Whether the painted (opaque) pixel matches within `tolerance` per channel.
inline ::testing::AssertionResult PixelNear(std::uint32_t actual, TRgb expected,
                                            double tolerance = 1) {
  const TRgb a = Rgb(actual);
  const bool ok = (actual >> 24) == 0xFF && std::fabs(a.r - expected.r) <= tolerance &&
                  std::fabs(a.g - expected.g) <= tolerance &&
                  std::fabs(a.b - expected.b) <= tolerance;
  if (ok) return ::testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "painted 0x%08X, expected about (%.1f, %.1f, %.1f)",
                unsigned(actual), expected.r, expected.g, expected.b);
  return ::testing::AssertionFailure() << text;
}
inline ::testing::AssertionResult PixelNear(std::uint32_t actual, std::uint32_t expected,
                                            double tolerance = 1) {
  return PixelNear(actual, Rgb(expected), tolerance);
}

// Collects the pixel mismatches of a sweep and reports only the first few, so that one fault does
// not flood the log with thousands of lines.
class TMismatches {
 public:
  void Check(const ::testing::AssertionResult& result, const char* what, int x, int y) {
    if (result) return;
    if (++count_ <= 5)
      ADD_FAILURE() << what << " at pixel " << x << "," << y << ": " << result.message();
  }
  ~TMismatches() { EXPECT_EQ(count_, 0) << "pixels that differ"; }

 private:
  int count_ = 0;
};

inline constexpr std::uint32_t kBackground = 0xFFF0F0F0;

// The largest difference of one channel (byte) between two pixels or two images of equal size.
inline int ByteDifference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return most;
}
inline int ByteDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return 256;
  int most = 0;
  for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
  return most;
}

// What a repaint of some areas may differ by from a paint of the whole window: nothing for the
// fast renderer; for Cairo a few steps at anti-aliased edges, which it samples on a coarser grid
// under a clip of several rectangles than under none. Laying a translucent colour twice differs
// by far more.
inline int RepaintTolerance() {
  return render::RendererKindFromEnvironment() == render::TRendererKind::Cairo ? 8 : 0;
}

}  // namespace ui::test
