// The coverage masks that circles and rounded rectangles are drawn through: the runs filled whole
// agree with the pixel-by-pixel coverage, the coverage adds up to the area, and its values at
// straight edges and square corners are the exact overlap; a band reset for another shape is as
// good as a new one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ui/render/Coverage.h"

namespace ui::render {
namespace {

struct BandCase {
  const char* name;
  TRoundBox outer, inner;
  // The block of pixels rasterised.
  int x0, y0, width, height;
};

const BandCase kBands[] = {
    {"circle, fractional centre", {10.3f, 20.7f, 110.3f, 120.7f, 50}, {}, 0, 10, 130, 130},
    {"circle ring, 3.75 px",
     {5.5f, 5.5f, 205.5f, 205.5f, 100},
     {9.25f, 9.25f, 201.75f, 201.75f, 96.25f},
     0,
     0,
     212,
     212},
    {"thin ring, under a pixel",
     {20, 20, 80, 80, 30},
     {20.4f, 20.4f, 79.6f, 79.6f, 29.6f},
     15,
     15,
     70,
     70},
    {"rounded rectangle", {3.2f, 4.9f, 90.1f, 60.4f, 7.5f}, {}, 0, 0, 96, 66},
    {"rounded stroke, inner corners square", {1, 1, 99, 81, 6}, {9, 9, 91, 73, 0}, 0, 0, 100, 82},
    {"square box, fractional edges", {2.25f, 3.5f, 40.75f, 30.1f, 0}, {}, 0, 0, 44, 33},
    {"radius under half a pixel", {2.25f, 3.5f, 40.75f, 30.1f, 0.4f}, {}, 0, 0, 44, 33},
    {"block cut through the shape",
     {10.3f, 20.7f, 110.3f, 120.7f, 50},
     {15, 25, 105, 115, 45},
     40,
     50,
     37,
     23},
    {"shape outside the block", {200, 200, 260, 260, 30}, {}, 0, 0, 50, 50},
    {"empty outer", {50, 50, 50, 90, 0}, {}, 40, 40, 30, 60},
};

std::vector<std::uint8_t> Rasterize(const BandCase& c, int stride) {
  std::vector<std::uint8_t> mask(std::size_t(stride) * std::size_t(c.height), 0xA5);
  RasterizeBand(mask.data(), stride, c.x0, c.y0, c.width, c.height, c.outer, c.inner);
  return mask;
}

TEST(RenderCoverageTest, BandAgreesWithPixelCoverageEverywhere) {
  for (const BandCase& c : kBands) {
    SCOPED_TRACE(c.name);
    // A stride wider than the block: bytes past each row's end belong to nobody and stay as
    // they were.
    const int stride = c.width + 5;
    const std::vector<std::uint8_t> mask = Rasterize(c, stride);
    int mismatches = 0;
    for (int row = 0; row < c.height; ++row) {
      for (int column = 0; column < c.width; ++column) {
        const int x = c.x0 + column, y = c.y0 + row;
        const float expected =
            std::clamp(PixelCoverage(c.outer, x, y) - PixelCoverage(c.inner, x, y), 0.0f, 1.0f);
        const int got = mask[std::size_t(row) * std::size_t(stride) + std::size_t(column)];
        if (std::abs(got - int(std::lround(expected * 255))) > 1 && mismatches++ < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << got << ", expected "
                        << expected * 255;
      }
      for (int column = c.width; column < stride; ++column)
        EXPECT_EQ(mask[std::size_t(row) * std::size_t(stride) + std::size_t(column)], 0xA5);
    }
    EXPECT_EQ(mismatches, 0);
  }
}

// The compositor keeps one band per shape and resets it for the next shape and block, frame after
// frame: nothing of the shape before may show through, whether the block grows or shrinks.
TEST(RenderCoverageTest, ABandResetForAnotherShapeGivesTheRowsOfAFreshOne) {
  for (const BandCase& before : kBands) {
    for (const BandCase& c : kBands) {
      SCOPED_TRACE(std::string(before.name) + ", then " + c.name);
      TBand reused(before.outer, before.inner, before.x0, before.y0, before.width, before.height);
      reused.Reset(c.outer, c.inner, c.x0, c.y0, c.width, c.height);
      const TBand fresh(c.outer, c.inner, c.x0, c.y0, c.width, c.height);
      for (int y = std::min(c.y0, before.y0) - 1;
           y <= std::max(c.y0 + c.height, before.y0 + before.height); ++y) {
        TBandRow got, expected;
        reused.Row(y, got);
        fresh.Row(y, expected);
        ASSERT_EQ(got.anyBegin, expected.anyBegin) << "row " << y;
        ASSERT_EQ(got.anyEnd, expected.anyEnd) << "row " << y;
        ASSERT_EQ(got.fullBegin, expected.fullBegin) << "row " << y;
        ASSERT_EQ(got.fullEnd, expected.fullEnd) << "row " << y;
        ASSERT_EQ(got.innerAnyBegin, expected.innerAnyBegin) << "row " << y;
        ASSERT_EQ(got.innerAnyEnd, expected.innerAnyEnd) << "row " << y;
        ASSERT_EQ(got.innerFullBegin, expected.innerFullBegin) << "row " << y;
        ASSERT_EQ(got.innerFullEnd, expected.innerFullEnd) << "row " << y;
        for (int x = c.x0; x < c.x0 + c.width; ++x)
          ASSERT_EQ(got.Coverage(x), expected.Coverage(x)) << "pixel (" << x << ", " << y << ")";
      }
    }
  }
}

// The area of a box with circular corners.
double Area(const TRoundBox& b) {
  if (b.Empty()) return 0;
  const double r = b.radius;
  return double(b.right - b.left) * double(b.bottom - b.top) - (4 - std::numbers::pi) * r * r;
}

TEST(RenderCoverageTest, CoverageAddsUpToTheArea) {
  for (const BandCase& c : kBands) {
    if (c.x0 > c.outer.left || c.y0 > c.outer.top || c.x0 + c.width < c.outer.right ||
        c.y0 + c.height < c.outer.bottom)
      continue;  // only blocks that hold the whole shape
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> mask = Rasterize(c, c.width);
    double sum = 0;
    for (std::uint8_t v : mask) sum += v / 255.0;
    const double area = Area(c.outer) - Area(c.inner);
    // Each pixel along an edge may be off by a little: the estimate at arcs, rounding to bytes.
    const double perimeter =
        2.0 * double(c.outer.right - c.outer.left + c.outer.bottom - c.outer.top);
    EXPECT_NEAR(sum, area, 0.01 * perimeter + 1) << "area " << area;
  }
}

TEST(RenderCoverageTest, StraightEdgesAndSquareCornersAreTheExactOverlap) {
  const TRoundBox box{10.5f, 20.25f, 30, 40, 0};
  struct Row {
    int x, y;
    float coverage;
  };
  for (const Row& row : {Row{10, 25, 0.5f}, Row{9, 25, 0}, Row{15, 20, 0.75f}, Row{10, 20, 0.375f},
                         Row{15, 30, 1}, Row{29, 39, 1}, Row{30, 39, 0}}) {
    SCOPED_TRACE(testing::Message() << "pixel (" << row.x << ", " << row.y << ")");
    EXPECT_FLOAT_EQ(PixelCoverage(box, row.x, row.y), row.coverage);
  }
  // A circle: the middle is covered, a pixel whose centre lies on the arc half, beyond nothing.
  const TRoundBox circle{0, 0, 100, 100, 50};
  EXPECT_FLOAT_EQ(PixelCoverage(circle, 49, 49), 1);
  EXPECT_NEAR(PixelCoverage(circle, 49, 0), 0.5 + (50 - std::hypot(0.5, 49.5)), 1e-4);
  EXPECT_FLOAT_EQ(PixelCoverage(circle, 3, 3), 0);
}

TEST(RenderCoverageTest, GrowingMakesTheOutlinesOfAStroke) {
  const TRoundBox rounded{10, 10, 50, 40, 4};
  const TRoundBox outer = Grown(rounded, 2, 2), inner = Grown(rounded, -5, -5);
  EXPECT_EQ(outer.radius, 6);
  EXPECT_EQ(outer.left, 8);
  EXPECT_EQ(outer.bottom, 42);
  // The inner edge of a stroke wider than the corner's radius has a square corner.
  EXPECT_EQ(inner.radius, 0);
  EXPECT_EQ(inner.right, 45);
  // A square box keeps square corners either way: a mitred stroke.
  EXPECT_EQ(Grown(TRoundBox{0, 0, 10, 10, 0}, 3, 1).radius, 0);
  EXPECT_TRUE(Grown(TRoundBox{0, 0, 10, 10, 0}, -6, -6).Empty());
}

}  // namespace
}  // namespace ui::render
