#pragma once
// Expected colours worked out from first principles (source-over blending, linear gradients), to
// compare painted pixels against, and the comparison of the fast renderer's pictures with the
// reference's: inside shapes (no sharp change of colour within a pixel's neighbours) within 2
// levels a channel, at anti-aliased edges within a quarter of full coverage, 64 levels.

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

inline constexpr int kInsideTolerance = 2;
inline constexpr int kEdgeTolerance = 64;
// A change between neighbours larger than the scene's gradients make from one pixel to the next
// (about 3 levels): an edge, however faint.
inline constexpr int kEdgeContrast = 4;

// A copy of a picture's pixels.
struct TPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};

inline TPicture Pixels(const TImageView& view) {
  TPicture image;
  image.width = view.width;
  image.height = view.height;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(view.At(x, y));
  return image;
}

// Whether a pixel of the picture lies at an edge: some neighbour differs sharply.
inline bool AtEdge(const TPicture& image, int x, int y) {
  const std::uint32_t p = image.At(x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
      if (ByteDifference(p, image.At(nx, ny)) > kEdgeContrast) return true;
    }
  return false;
}

// Compares `fast` with `reference` pixel by pixel; reports the first few faults. `layers` is how
// many anti-aliased edges may meet at one pixel, each off by up to the edge tolerance.
inline void ExpectAgree(const TPicture& reference, const TPicture& fast, int layers = 1) {
  ASSERT_EQ(reference.pixels.size(), fast.pixels.size());
  int inside = 0, edge = 0, worstEdge = 0;
  for (int y = 0; y < reference.height; ++y)
    for (int x = 0; x < reference.width; ++x) {
      const int d = ByteDifference(reference.At(x, y), fast.At(x, y));
      if (d <= kInsideTolerance) continue;
      const bool atEdge = AtEdge(reference, x, y) || AtEdge(fast, x, y);
      const int limit = atEdge ? kEdgeTolerance * layers : kInsideTolerance;
      if (atEdge) worstEdge = std::max(worstEdge, d);
      if (d <= limit) continue;
      if ((atEdge ? edge++ : inside++) < 3)
        ADD_FAILURE() << (atEdge ? "edge" : "inside") << " pixel " << x << ", " << y << std::hex
                      << ": fast 0x" << fast.At(x, y) << ", reference 0x" << reference.At(x, y);
    }
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(edge, 0) << "worst edge difference " << worstEdge;
}

// What a repaint of some areas may differ by from a paint of the whole window: nothing for the
// fast renderer; for Cairo a few steps at anti-aliased edges, which it samples on a coarser grid
// under a clip of several rectangles than under none. Laying a translucent colour twice differs
// by far more.
inline int RepaintTolerance() {
  return render::RendererKindFromEnvironment() == render::TRendererKind::Cairo ? 8 : 0;
}

}  // namespace ui::test
