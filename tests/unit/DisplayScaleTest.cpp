// A window's scale factor (from the display's density or BRINDLOW_SCALE) and the conversion
// of window sizes between logical and physical pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "ui/backends/common/DisplayScale.h"

namespace {

using ui::backends::ParseScaleOverride;
using ui::backends::PixelsPerUnit;
using ui::backends::ScaleFromDpi;
using ui::backends::ToLogicalLength;
using ui::backends::ToPhysicalLength;
using ui::backends::UnitsForPhysical;
using ui::backends::WindowScale;

TEST(DisplayScaleTest, OverrideAcceptsOnlyOneNumberInRange) {
  struct Row {
    std::string text;
    std::optional<float> scale;
  };
  const Row rows[] = {
      {"1", 1.0f},           {"1.5", 1.5f},         {"2", 2.0f},
      {"0.25", 0.25f},       {"8", 8.0f},           {"1.25", 1.25f},
      {"", std::nullopt},    {"abc", std::nullopt}, {"1.5x", std::nullopt},
      {" 2", std::nullopt},  {"2 ", std::nullopt},  {"1,5", std::nullopt},
      {"0", std::nullopt},   {"-1", std::nullopt},  {"0.2", std::nullopt},
      {"8.5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"1e9", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("BRINDLOW_SCALE=\"" + row.text + "\"");
    EXPECT_EQ(ParseScaleOverride(row.text), row.scale);
  }
}

TEST(DisplayScaleTest, DensityGivesQuarterStepsAndNeverShrinks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    float dpi;
    float scale;
  };
  const Row rows[] = {
      {0, 1},       {-96, 1},     {nan, 1},    {inf, 1},     {72, 1},  {96, 1},  {107, 1},
      {109, 1.25f}, {120, 1.25f}, {144, 1.5f}, {163, 1.75f}, {192, 2}, {288, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("dpi " + std::to_string(row.dpi));
    EXPECT_EQ(ScaleFromDpi(row.dpi), row.scale);
  }
}

TEST(DisplayScaleTest, SizeTheFormAskedForSurvivesTheWindowSystem) {
  for (float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.5f, 3.0f}) {
    for (int logical = 0; logical <= 2000; ++logical) {
      const int physical = ToPhysicalLength(logical, scale);
      if (ToLogicalLength(physical, scale, logical) != logical) {
        ADD_FAILURE() << "scale " << scale << ": " << logical << " -> " << physical << " -> "
                      << ToLogicalLength(physical, scale, logical);
        break;
      }
    }
  }
}

TEST(DisplayScaleTest, OtherSizesCoverEveryPhysicalPixelWithTheFewestLogicalOnes) {
  // A size the user dragged the window to: the logical client area must reach the last physical
  // pixel (else a strip stays unpainted), and one logical pixel less must not.
  for (float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 3.0f}) {
    for (int physical = 1; physical <= 3000; ++physical) {
      const int logical = ToLogicalLength(physical, scale, -1);
      if (double(logical) * scale < physical || double(logical - 1) * scale >= physical) {
        ADD_FAILURE() << "scale " << scale << ": " << physical << " physical -> " << logical;
        break;
      }
    }
  }
}

TEST(DisplayScaleTest, PixelsPerUnitAndUnitsOfAWindow) {
  // X11 reports the same size twice; Wayland's units are the output's logical pixels.
  struct Row {
    int pixels, units, perUnit;
  };
  for (const Row& row : {Row{640, 640, 1}, Row{1280, 640, 2}, Row{1920, 640, 3}, Row{0, 0, 1},
                         Row{5, 0, 1}, Row{1, 1, 1}, Row{639, 640, 1}}) {
    SCOPED_TRACE(testing::Message() << row.pixels << " / " << row.units);
    EXPECT_EQ(PixelsPerUnit(row.pixels, row.units), row.perUnit);
  }
  EXPECT_EQ(UnitsForPhysical(960, 1), 960);
  EXPECT_EQ(UnitsForPhysical(1280, 2), 640);
  EXPECT_EQ(UnitsForPhysical(1281, 2), 641) << "an odd pixel rounds to the nearest unit";
  EXPECT_EQ(UnitsForPhysical(0, 1), 1) << "no window system makes a window of size 0";
  EXPECT_EQ(UnitsForPhysical(1, 2), 1);
}

TEST(DisplayScaleTest, AWindowTakesTheOverrideElseItsOutputsScaleElseItsDisplaysDensity) {
  struct Row {
    std::optional<float> scaleOverride;
    bool unitsAreLogical;
    int pixelsPerUnit;
    float density, scale;
  };
  for (const Row& row : {
           Row{std::nullopt, false, 1, 1.5f, 1.5f},  // X11: the density of its display
           Row{std::nullopt, false, 1, 1.0f, 1.0f},  // ... and after a move to another
           Row{std::nullopt, true, 2, 1.0f, 2.0f},   // Wayland: the output's scale
           Row{std::nullopt, true, 1, 2.0f, 1.0f},   // ... whatever the screen's density
           Row{std::nullopt, true, 0, 1.0f, 1.0f},   // no size yet
           Row{1.25f, false, 1, 2.0f, 1.25f},        // the user's override, everywhere
           Row{1.25f, true, 2, 1.0f, 1.25f},
       }) {
    SCOPED_TRACE(testing::Message()
                 << row.unitsAreLogical << " " << row.pixelsPerUnit << " " << row.density);
    EXPECT_EQ(WindowScale(row.scaleOverride, row.unitsAreLogical, row.pixelsPerUnit, row.density),
              row.scale);
  }
}

}  // namespace
