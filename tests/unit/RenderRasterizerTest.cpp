// The rasterizer on its own: segments whose ends lie far beyond the pixels, further than a float
// reaches, cover the rows they cross as their parts within the pixels do; one flatter than a
// float can tell adds nothing.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "ui/render/Rasterizer.h"

namespace ui::render {
namespace {

// Every pixel's coverage of a 16 x 8 rasterizer, row after row.
struct TCoverage {
  std::vector<std::uint32_t> alpha = std::vector<std::uint32_t>(16 * 8, 0);
  void Span(int y, int x, int count, const std::array<std::uint32_t, 1>& a) {
    for (int i = 0; i < count; ++i) alpha[std::size_t(y * 16 + x + i)] = a[0];
  }
  void Mask(int y, int x, int count, const std::array<const std::uint8_t*, 1>& a) {
    for (int i = 0; i < count; ++i) alpha[std::size_t(y * 16 + x + i)] = a[0][i];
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
  r.Sweep<1>(c);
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
  r.Sweep<1>(c);
  EXPECT_EQ(c.alpha, TCoverage().alpha);
}

// Two layers swept together give each layer the coverage it has swept alone, wherever their edges
// meet or cross, and a sweep of fewer layers than were begun is refused.
TEST(RenderRasterizerTest, LayersSweptTogetherEachKeepTheirOwnCoverage) {
  struct TLayered {
    std::vector<std::uint32_t> alpha[2] = {std::vector<std::uint32_t>(16 * 8, 0),
                                           std::vector<std::uint32_t>(16 * 8, 0)};
    void Span(int y, int x, int count, const std::array<std::uint32_t, 2>& a) {
      for (int l = 0; l < 2; ++l)
        for (int i = 0; i < count; ++i) alpha[l][std::size_t(y * 16 + x + i)] = a[std::size_t(l)];
    }
    void Mask(int y, int x, int count, const std::array<const std::uint8_t*, 2>& a) {
      for (int l = 0; l < 2; ++l)
        for (int i = 0; i < count; ++i)
          alpha[l][std::size_t(y * 16 + x + i)] = a[std::size_t(l)][i];
    }
  };
  // A slanted band, and a triangle whose edges cross it.
  auto band = [](TRasterizer& r, int layer) {
    r.AddLine(2.3, -1, 5.1, 9, layer);
    r.AddLine(9.6, 9, 6.2, -1, layer);
  };
  auto triangle = [](TRasterizer& r, int layer) {
    r.AddLine(1.5, 1.25, 14.75, 3.5, layer);
    r.AddLine(14.75, 3.5, 4.5, 7.75, layer);
    r.AddLine(4.5, 7.75, 1.5, 1.25, layer);
  };
  TRasterizer r;
  r.Begin(0, 0, 16, 8, 2);
  band(r, 0);
  triangle(r, 1);
  TLayered both;
  r.Sweep<2>(both);
  r.Begin(0, 0, 16, 8);
  band(r, 0);
  TCoverage alone;
  r.Sweep<1>(alone);
  EXPECT_EQ(both.alpha[0], alone.alpha);
  r.Begin(0, 0, 16, 8);
  triangle(r, 0);
  TCoverage other;
  r.Sweep<1>(other);
  EXPECT_EQ(both.alpha[1], other.alpha);

  // Refused, and nothing of the refused figures is left for the next ones.
  r.Begin(0, 0, 16, 8, 2);
  band(r, 0);
  triangle(r, 1);
  TCoverage refused;
  EXPECT_THROW(r.Sweep<1>(refused), std::logic_error);
  r.Begin(0, 0, 16, 8);
  band(r, 0);
  TCoverage after;
  r.Sweep<1>(after);
  EXPECT_EQ(after.alpha, alone.alpha);
}

}  // namespace
}  // namespace ui::render
