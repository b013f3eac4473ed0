// The rasterizer on its own: segments whose ends lie far beyond the pixels, further than a float
// reaches, cover the rows they cross as their parts within the pixels do; one flatter than a
// float can tell adds nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/render/Rasterizer.h"

namespace ui::render {
namespace {

// Every pixel's coverage of a 16 x 8 rasterizer, row after row.
struct TCoverage {
  std::vector<std::uint32_t> alpha = std::vector<std::uint32_t>(16 * 8, 0);
  void Span(int y, int x, int count, std::uint32_t a) {
    for (int i = 0; i < count; ++i) alpha[std::size_t(y * 16 + x + i)] = a;
  }
  void Mask(int y, int x, int count, const std::uint8_t* a) {
    for (int i = 0; i < count; ++i) alpha[std::size_t(y * 16 + x + i)] = a[i];
  }
};

// A band from x = 3.5 to x = 9.25 between the rows `top` and `bottom`, down one side and up the
// other, slanted by `slant` over its height.
TCoverage Band(double top, double bottom, double slant) {
  TRasterizer r;
  r.Begin(0, 0, 16, 8);
  r.AddLine(3.5, top, 3.5 + slant, bottom);
  r.AddLine(9.25 + slant, bottom, 9.25, top);
  TCoverage c;
  r.Sweep(c);
  return c;
}

TEST(RenderRasterizerTest, SegmentsReachingFarBeyondThePixelsCoverWhatTheirPartsWithinDo) {
  const TCoverage nearBy = Band(-2, 10, 0);
  for (const double far : {1e6, 1e30, 1e39, 1e300}) {
    EXPECT_EQ(Band(-far, far, 0).alpha, nearBy.alpha) << far;
    EXPECT_EQ(Band(-2, far, 0).alpha, nearBy.alpha) << far;
    EXPECT_EQ(Band(-far, 10, 0).alpha, nearBy.alpha) << far;
  }
  // Slanted far beyond: only how steep it is within the pixels matters, and it is upright there.
  EXPECT_EQ(Band(-1e300, 1e300, 1e-300).alpha, nearBy.alpha);
  // Fully covered between the edges, part way on the edges' columns, nothing outside.
  EXPECT_EQ(nearBy.alpha[3], 128u);
  EXPECT_EQ(nearBy.alpha[5], 255u);
  EXPECT_EQ(nearBy.alpha[9], 64u);
  EXPECT_EQ(nearBy.alpha[12], 0u);
}

TEST(RenderRasterizerTest, ASegmentFlatterThanAFloatCanTellAddsNothing) {
  TRasterizer r;
  r.Begin(0, 0, 16, 8);
  r.AddLine(1, 0, 14, 1e-40);
  r.AddLine(14, 2e-40, 1, 0);
  TCoverage c;
  r.Sweep(c);
  EXPECT_EQ(c.alpha, TCoverage().alpha);
}

}  // namespace
}  // namespace ui::render
