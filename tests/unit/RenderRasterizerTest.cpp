// The rasterizer on its own: segments whose ends lie far beyond the pixels, further than a float
// reaches, cover the rows they cross as their parts within the pixels do; one flatter than a
// float can tell adds nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "ui/render/Rasterizer.h"
#include "ui/render/StripArithmetic.h"
#include "ui/render/vector/Pick.h"

namespace ui::render {
namespace {

// Numbers from 0 to 1, the same in every run.
struct TUnitRandom {
  std::uint32_t seed;
  float operator()() {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1 << 24);
  }
};

// Every pixel's coverage of a `width` x 8 rasterizer (or as many rows as `alpha` holds), row
// after row.
struct TCoverage {
  int width = 16;
  std::vector<std::uint32_t> alpha = std::vector<std::uint32_t>(std::size_t(width) * 8, 0);
  void Span(int y, int x, int count, const std::array<std::uint32_t, 1>& a) {
    for (int i = 0; i < count; ++i) alpha[std::size_t(y * width + x + i)] = a[0];
  }
  void Mask(int y, int x, int count, const std::array<const std::uint8_t*, 1>& a) {
    for (int i = 0; i < count; ++i) alpha[std::size_t(y * width + x + i)] = a[0] ? a[0][i] : 0;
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

// Touched tiles side by side are laid on as one mask, whichever 64-tile word of marks they lie
// in: a figure moved along the row by whole pixels is covered alike wherever it lies, also where
// its touched tiles run from one word into the next or end right at a word's end.
TEST(RenderRasterizerTest, CoverageDoesNotDependOnWhereTheMarksOfTouchedTilesSplit) {
  constexpr int kWidth = 600;
  auto figure = [](double dx) {
    TRasterizer r;
    r.Begin(0, 0, kWidth, 8);
    // A shallow wedge: its edges cross a dozen and more pixels in every row.
    r.AddLine(dx + 1.3, 0.2, dx + 40.6, 7.7);
    r.AddLine(dx + 40.6, 7.7, dx + 3.1, 7.9);
    r.AddLine(dx + 3.1, 7.9, dx + 1.3, 0.2);
    TCoverage c{kWidth};
    r.Sweep<1>(c);
    return c;
  };
  const TCoverage home = figure(0);
  for (int dx : {20,  23,  24,  25,  26,  60,  63,  64,  128, 215, 216, 217, 230,
                 240, 252, 253, 254, 255, 256, 300, 470, 500, 508, 511, 512}) {
    const TCoverage moved = figure(dx);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x + dx < kWidth; ++x)
        ASSERT_EQ(moved.alpha[std::size_t(y * kWidth + x + dx)],
                  home.alpha[std::size_t(y * kWidth + x)])
            << "moved by " << dx << ", pixel " << x << ", " << y;
  }
}

// The marks of touched tiles lie in words of 64 tiles: a figure comes out the same among pixels
// 64 wide as among pixels 5,000 wide, where most words stay empty, also where rows between its
// parts are passed over.
TEST(RenderRasterizerTest, CoverageDoesNotDependOnHowWideThePixelsAre) {
  auto figures = [](int width) {
    TRasterizer r;
    r.Begin(0, 0, width, 40);
    // A star of crossing segments near the top, and a slanted box far below it.
    const double star[][2] = {{5.5, 1.2}, {40.2, 9.7}, {3.1, 14.4}, {30.8, 0.3}, {22.6, 18.9}};
    for (int i = 0; i < 5; ++i)
      r.AddLine(star[i][0], star[i][1], star[(i + 2) % 5][0], star[(i + 2) % 5][1]);
    r.AddLine(10.25, 30.5, 50.75, 33.25);
    r.AddLine(50.75, 33.25, 47.5, 39.75);
    r.AddLine(47.5, 39.75, 8.5, 37.5);
    r.AddLine(8.5, 37.5, 10.25, 30.5);
    TCoverage c{width, std::vector<std::uint32_t>(std::size_t(width) * 40, 0)};
    r.Sweep<1>(c);
    return c;
  };
  const TCoverage narrow = figures(64), wide = figures(5000);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(wide.alpha[std::size_t(y * 5000 + x)], narrow.alpha[std::size_t(y * 64 + x)])
          << x << ", " << y;
  EXPECT_GT(narrow.alpha[std::size_t(35 * 64 + 30)], 0u);
  EXPECT_GT(narrow.alpha[std::size_t(8 * 64 + 20)], 0u);
}

// A shape's segments handed over at once cover what they cover one by one, those that reach
// beyond the pixels or are not numbers included.
TEST(RenderRasterizerTest, SegmentsAddedAtOnceCoverWhatTheyCoverOneByOne) {
  TUnitRandom random{7};
  std::vector<TSegment> segments;
  for (int i = 0; i < 60; ++i) {
    auto at = [&] { return double(random()) * 44 - 12; };
    segments.push_back({at(), at(), at(), at()});
  }
  segments.push_back({3, 4, 3, 1e300});
  segments.push_back({5, std::nan(""), 9, 2});
  segments.push_back({1e39, 2, -1e39, 30});
  auto swept = [&](bool atOnce) {
    TRasterizer r;
    r.Begin(2, 1, 22, 25, 1);
    if (atOnce) {
      r.AddLines(segments);
    } else {
      for (const TSegment& s : segments) r.AddLine(s.ax, s.ay, s.bx, s.by);
    }
    TCoverage c{20, std::vector<std::uint32_t>(20 * 25, 0)};
    struct TShifted {
      TCoverage& c;
      void Span(int y, int x, int n, const std::array<std::uint32_t, 1>& a) {
        c.Span(y - 1, x - 2, n, a);
      }
      void Mask(int y, int x, int n, const std::array<const std::uint8_t*, 1>& m) {
        c.Mask(y - 1, x - 2, n, m);
      }
    } shifted{c};
    r.Sweep<1>(shifted);
    return c.alpha;
  };
  const std::vector<std::uint32_t> oneByOne = swept(false);
  EXPECT_EQ(swept(true), oneByOne);
  EXPECT_NE(std::count(oneByOne.begin(), oneByOne.end(), 0u), std::ptrdiff_t(oneByOne.size()));
}

// A segment's pieces are worked out strip by strip from its ends: a quadrilateral of long sides
// covers what it covers when each side is cut into short pieces that end within strips and rows,
// to within a level of rounding.
TEST(RenderRasterizerTest, LongSidesCoverWhatTheirShortPiecesDo) {
  const double corners[][2] = {{3.3, 1.7}, {20.6, 4.2}, {26.9, 37.4}, {1.2, 30.9}};
  auto quad = [&](int parts) {
    TRasterizer r;
    r.Begin(0, 0, 32, 40);
    for (int i = 0; i < 4; ++i) {
      const double* a = corners[i];
      const double* b = corners[(i + 1) % 4];
      for (int k = 0; k < parts; ++k)
        r.AddLine(a[0] + (b[0] - a[0]) * k / parts, a[1] + (b[1] - a[1]) * k / parts,
                  a[0] + (b[0] - a[0]) * (k + 1) / parts, a[1] + (b[1] - a[1]) * (k + 1) / parts);
    }
    TCoverage c{32, std::vector<std::uint32_t>(32 * 40, 0)};
    r.Sweep<1>(c);
    return c;
  };
  const TCoverage whole = quad(1), pieces = quad(16);
  for (std::size_t i = 0; i < whole.alpha.size(); ++i)
    ASSERT_NEAR(double(whole.alpha[i]), double(pieces.alpha[i]), 1) << i % 32 << ", " << i / 32;
  EXPECT_EQ(whole.alpha[20 * 32 + 12], 255u);
}

// A segment's changes of winding in a strip, summed along each row, give each pixel the part of
// it right of the segment times the signed height: worked out here by cutting each row into thin
// slices, for segments of every slant, crossing the strip or ending in it, upright ones too.
TEST(RenderRasterizerTest, ColumnChangesSumToThePartOfEachPixelRightOfTheSegment) {
  TUnitRandom random{4242u};
  constexpr int kColumns = 24;
  for (int round = 0; round < 300; ++round) {
    const float ay = random() * 5 - 0.5f, by = ay + 0.05f + random() * (round % 3 ? 6 : 0.5f);
    const float ax = 2 + random() * 16, bx = round % 7 == 0 ? ax : 2 + random() * 16;
    const float dir = round % 2 ? 1.0f : -1.0f;
    const TSlope slope{ax, ay, (bx - ax) / (by - ay), dir, std::max(ay, 0.0f), by, 32};
    const TStripPiece<scalar::TQuad> piece = PieceInStrip<scalar::TQuad>(slope, 0);
    const int first = int(piece.left), after = int(std::ceil(piece.right));
    alignas(16) float columns[4 * kColumns] = {};
    AddColumns(piece, first, after - first, columns);
    for (int r = 0; r < 4; ++r) {
      // The part of the row the segment spans, in slices.
      const double t = std::max<double>(r, slope.top), b = std::min<double>(r + 1, slope.bottom);
      double winding = 0;
      for (int k = 0; k < kColumns; ++k) {
        winding += columns[4 * k + r];
        constexpr int kSlices = 2000;
        double expected = 0;
        for (int i = 0; i < kSlices && b > t; ++i) {
          const double y = t + (b - t) * (i + 0.5) / kSlices;
          const double x = std::clamp(ax + (y - ay) * double(slope.dxdy), 0.0, 32.0);
          expected += std::clamp(k + 1 - x, 0.0, 1.0) * (b - t) / kSlices;
        }
        ASSERT_NEAR(winding, dir * expected, 1e-4) << round << " row " << r << " px " << k;
      }
    }
  }
}

// The vector forms of the strip arithmetic give the scalar twin's bits: the pieces in a strip,
// the changes they add to the columns, and the coverage bytes of a tile and of a run, which are
// those of the winding's magnitude, clamped to 1.
TEST(RenderRasterizerTest, StripArithmeticIsTheScalarTwins) {
  TUnitRandom random{777u};
  constexpr int kColumns = 48;
  for (int round = 0; round < 500; ++round) {
    const float ay = random() * 6, by = ay + 0.01f + random() * 12;
    const float ax = random() * 40, bx = round % 5 == 0 ? ax : random() * 40;
    const TSlope slope{ax, ay, (bx - ax) / (by - ay), round % 2 ? 1.0f : -1.0f, ay, by, 44};
    const int top = int(ay) / 4 * 4 + round % 2 * 4;
    alignas(16) float start[4 * kColumns], winding[4];
    for (float& a : start) a = (random() - 0.5f) * 2;
    for (float& w : winding) w = (random() - 0.5f) * 3;

    const TStripPiece<scalar::TQuad> scalarPiece = PieceInStrip<scalar::TQuad>(slope, top);
    const int first = int(scalarPiece.left), count = int(std::ceil(scalarPiece.right)) - first;
    alignas(16) float scalarColumns[4 * kColumns];
    std::copy_n(start, 4 * kColumns, scalarColumns);
    AddColumns(scalarPiece, first, count, scalarColumns);
    std::array<scalar::TQuad, 4> scalarTile;
    for (int k = 0; k < 4; ++k)
      scalarTile[std::size_t(k)] =
          scalar::TQuad::Load(winding) + scalar::TQuad::Load(scalarColumns + 4 * (first + k));
    std::uint8_t scalarBytes[4 * 8] = {};
    const unsigned scalarRows = scalar::TQuad::TileBytes(scalarTile, scalarBytes, 8);
    for (int r = 0; r < 4; ++r) {
      bool any = false;
      for (int k = 0; k < 4; ++k) {
        const float w = std::fabs(scalarTile[std::size_t(k)].Lane(r));
        ASSERT_NEAR(scalarBytes[r * 8 + k], std::min(1.0f, w) * 255, 0.5f) << round;
        any = any || scalarBytes[r * 8 + k] != 0;
      }
      EXPECT_EQ((scalarRows >> r & 1) != 0, any) << round;
    }
#if BRINDLOW_SSE2
    const TStripPiece<sse2::TQuad> vectorPiece = PieceInStrip<sse2::TQuad>(slope, top);
    ASSERT_EQ(vectorPiece.left, scalarPiece.left) << round;
    ASSERT_EQ(vectorPiece.right, scalarPiece.right) << round;
    for (int r = 0; r < 4; ++r) {
      ASSERT_EQ(vectorPiece.low.Lane(r), scalarPiece.low.Lane(r)) << round;
      ASSERT_EQ(vectorPiece.width.Lane(r), scalarPiece.width.Lane(r)) << round;
      ASSERT_EQ(vectorPiece.height.Lane(r), scalarPiece.height.Lane(r)) << round;
      ASSERT_EQ(vectorPiece.spread.Lane(r), scalarPiece.spread.Lane(r)) << round;
    }
    alignas(16) float vectorColumns[4 * kColumns];
    std::copy_n(start, 4 * kColumns, vectorColumns);
    AddColumns(vectorPiece, first, count, vectorColumns);
    for (int i = 0; i < 4 * kColumns; ++i)
      ASSERT_EQ(vectorColumns[i], scalarColumns[i]) << round << " " << i;
    std::array<sse2::TQuad, 4> vectorTile;
    for (int k = 0; k < 4; ++k)
      vectorTile[std::size_t(k)] =
          sse2::TQuad::Load(winding) + sse2::TQuad::Load(vectorColumns + 4 * (first + k));
    std::uint8_t vectorBytes[4 * 8] = {};
    EXPECT_EQ(sse2::TQuad::TileBytes(vectorTile, vectorBytes, 8), scalarRows) << round;
    for (int i = 0; i < 32; ++i) ASSERT_EQ(vectorBytes[i], scalarBytes[i]) << round << " " << i;
    EXPECT_EQ(sse2::TQuad::Bytes(sse2::TQuad::Load(winding)),
              scalar::TQuad::Bytes(scalar::TQuad::Load(winding)))
        << round;
#endif
  }
}

// Every pixel's coverage in each of two layers, `width` pixels a row.
struct TLayers {
  int width;
  std::vector<std::uint32_t> alpha[2];
  TLayers(int w, int rows) : width(w) {
    for (auto& a : alpha) a.assign(std::size_t(w) * rows, 0);
  }
  template <std::size_t kLayers>
  void Span(int y, int x, int count, const std::array<std::uint32_t, kLayers>& a) {
    for (std::size_t l = 0; l < kLayers; ++l)
      for (int i = 0; i < count; ++i) alpha[l][std::size_t(y * width + x + i)] = a[l];
  }
  template <std::size_t kLayers>
  void Mask(int y, int x, int count, const std::array<const std::uint8_t*, kLayers>& a) {
    for (std::size_t l = 0; l < kLayers; ++l)
      for (int i = 0; i < count; ++i) alpha[l][std::size_t(y * width + x + i)] = a[l] ? a[l][i] : 0;
  }
};

// Figures a few tiles wide are swept over all their tiles, wider ones over the tiles their edges
// touch: random figures of one and of two layers come out the same either way, pixel for pixel,
// also where their edges run along a tile's first column or past the last pixel.
TEST(RenderRasterizerTest, FiguresAFewTilesWideCoverWhatTheyCoverAmongWidePixels) {
  constexpr int kNarrow = 22, kWide = 600, kRows = 24;
  TUnitRandom random{11};
  // Ends on whole and half pixels too, and on the right edge of the narrow pixels.
  auto coordinate = [&](double most) {
    const float u = random();
    if (u < 0.15f) return double(int(random() * float(most)));
    if (u < 0.25f) return double(int(random() * float(most))) + 0.5;
    if (u < 0.3f) return most;
    return double(random()) * most;
  };
  for (int figure = 0; figure < 200; ++figure) {
    const int layers = figure % 2 + 1;
    std::vector<std::array<double, 4>> lines[2];
    for (int l = 0; l < layers; ++l) {
      const int corners = 3 + int(random() * 6);
      std::vector<std::array<double, 2>> points;
      for (int k = 0; k < corners; ++k) points.push_back({coordinate(kNarrow), coordinate(kRows)});
      for (int k = 0; k < corners; ++k) {
        const auto& a = points[std::size_t(k)];
        const auto& b = points[std::size_t((k + 1) % corners)];
        lines[l].push_back({a[0], a[1], b[0], b[1]});
      }
    }
    auto sweep = [&](int width) {
      TRasterizer r;
      r.Begin(0, 0, width, kRows, layers);
      for (int l = 0; l < layers; ++l)
        for (const auto& s : lines[l]) r.AddLine(s[0], s[1], s[2], s[3], l);
      TLayers c(width, kRows);
      if (layers == 1)
        r.Sweep<1>(c);
      else
        r.Sweep<2>(c);
      return c;
    };
    const TLayers narrow = sweep(kNarrow), wide = sweep(kWide);
    for (int l = 0; l < layers; ++l)
      for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kNarrow; ++x)
          ASSERT_EQ(narrow.alpha[l][std::size_t(y * kNarrow + x)],
                    wide.alpha[l][std::size_t(y * kWide + x)])
              << "figure " << figure << ", layer " << l << ", pixel " << x << ", " << y;
  }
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
          alpha[l][std::size_t(y * 16 + x + i)] = a[std::size_t(l)] ? a[std::size_t(l)][i] : 0;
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
