// The shapes as painted: fill and stroke bands, gradients under rotation, opacity and stacking.
// Every pixel is classified by where its whole area lies, so anti-aliased edges are never judged.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RenderPixels.h"
#include "RenderScene.h"

namespace ui::test {
namespace {

// Half the diagonal of a physical pixel, rounded up: a pixel whose centre lies further than this
// from every edge is covered by one region only.
constexpr double kPixelReach = 0.75;

// Calls `check(x, y, logicalCentre)` for every physical pixel whose area meets `area` (logical).
template <class F>
void ForEachPixel(const TRectF& area, float scale, F check) {
  const int x0 = int(std::floor(area.Left * scale)), x1 = int(std::ceil(area.Right * scale));
  const int y0 = int(std::floor(area.Top * scale)), y1 = int(std::ceil(area.Bottom * scale));
  for (int y = std::max(0, y0); y < y1; ++y)
    for (int x = std::max(0, x0); x < x1; ++x)
      check(x, y, TPointF{float((x + 0.5) / scale), float((y + 0.5) / scale)});
}

// A pixel seen in a shape's local coordinates: its centre and how far its area reaches along each
// local axis (its area lies within that box around the centre).
struct TLocalPixel {
  TPointF centre;
  double reachX, reachY;
  bool InsideOf(const TRectF& r) const {
    return centre.X - reachX >= r.Left && centre.X + reachX <= r.Right &&
           centre.Y - reachY >= r.Top && centre.Y + reachY <= r.Bottom;
  }
  bool OutsideOf(const TRectF& r) const {
    return centre.X + reachX <= r.Left || centre.X - reachX >= r.Right ||
           centre.Y + reachY <= r.Top || centre.Y - reachY >= r.Bottom;
  }
};

struct CircleCase {
  const char* name;
  float shapeScale, thickness, opacity;
  std::uint32_t fill, stroke;
  float displayScale;
  // From the geometry of the scene, worked out by hand.
  TPointF centre;
  float outerRadius;
};

TEST(RenderShapeTest, CircleFillAndStrokeBandsLieWhereTheGeometrySays) {
  const CircleCase cases[] = {
      {"at rest", 1, 1, 1, 0xFF0000FF, 0xFF000000, 1, {76.5f, 128.5f}, 64.5f},
      {"at rest, display scale 2", 1, 1, 1, 0xFF0000FF, 0xFF000000, 2, {76.5f, 128.5f}, 64.5f},
      {"halfway grown", 1.5f, 2.5f, 0.75f, 0xFF0080FF, 0xFF808000, 1, {110.75f, 160.75f}, 96.75f},
      {"fully grown", 2, 4, 0.5f, 0xFF00FFFF, 0xFFFFFF00, 1, {145, 193}, 129},
      {"fully grown, display scale 1.5", 2, 4, 0.5f, 0xFF00FFFF, 0xFFFFFF00, 1.5f, {145, 193}, 129},
  };
  for (const CircleCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRenderScene scene(c.displayScale);
    scene.rectangle1->SetVisible(false);
    scene.rectangle2->SetVisible(false);
    scene.circle1->Scale().SetPoint({c.shapeScale, c.shapeScale});
    scene.circle1->Stroke().SetThickness(c.thickness);
    scene.circle1->SetOpacity(c.opacity);
    scene.circle1->Fill().SetColor(c.fill);
    scene.circle1->Stroke().SetColor(c.stroke);
    scene.Paint();

    const float s = c.displayScale;
    const double band = double(c.thickness) * c.shapeScale;
    const double outer = c.outerRadius, fillEdge = outer - band / 2, inner = outer - band;
    const double m = kPixelReach / s;
    const TRgb fillOverBackground = Over(c.fill, c.opacity, Rgb(kBackground));
    const TRgb strokeOverFill = Over(c.stroke, c.opacity, fillOverBackground);
    const TRgb strokeOverBackground = Over(c.stroke, c.opacity, Rgb(kBackground));
    int counts[4] = {};
    TMismatches mismatches;
    ForEachPixel(scene.circle1->AbsoluteBounds().Inflated(2, 2), s, [&](int x, int y, TPointF p) {
      const double d = std::hypot(p.X - double(c.centre.X), p.Y - double(c.centre.Y));
      const std::uint32_t pixel = scene.Window().PixelAt(x, y);
      if (d < inner - m) {
        ++counts[0];
        mismatches.Check(PixelNear(pixel, fillOverBackground), "fill", x, y);
      } else if (d > inner + m && d < fillEdge - m) {
        ++counts[1];
        mismatches.Check(PixelNear(pixel, strokeOverFill), "inner stroke", x, y);
      } else if (d > fillEdge + m && d < outer - m) {
        ++counts[2];
        mismatches.Check(PixelNear(pixel, strokeOverBackground), "outer stroke", x, y);
      } else if (d > outer + m) {
        ++counts[3];
        mismatches.Check(PixelNear(pixel, kBackground), "outside", x, y);
      }
    });
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[3], 0);
    if (band / 2 > 2 * m) {
      EXPECT_GT(counts[1], 0);
      EXPECT_GT(counts[2], 0);
    }

    // The rows of the stroke's top, where a thin opaque stroke is still a whole pixel wide. The
    // circle is drawn as the polygon of its flattened curve, whose chords lie up to a tenth of a
    // pixel inside it and meet it at its top. A chord there is 7 to 10 pixels long, and strays
    // inwards by about a fiftieth of a pixel over the pixel next to where it starts: that pixel,
    // which the circle covers all but a sliver of, may lose up to 3 %.
    if (c.opacity == 1) {
      const int column = int(std::floor(c.centre.X * s));
      const double top = (c.centre.Y - outer) * s, bottom = (c.centre.Y - inner) * s;
      for (int y = int(std::ceil(top)); y + 1 <= int(std::floor(bottom)); ++y)
        EXPECT_TRUE(PixelNear(scene.Window().PixelAt(column, y), c.stroke, 8)) << "top row " << y;
      EXPECT_TRUE(PixelNear(scene.Window().PixelAt(column, int(std::floor(top)) - 1), kBackground));
    }
  }
}

struct TurnCase {
  float angle;
  TPointF shapeScale;
  float displayScale;
  TRectF bounds;          // the turned bounding box, worked out by hand
  float boundsTolerance;  // negative: not worked out
};

TEST(RenderShapeTest, Rectangle1GradientsFollowTheTurnedShape) {
  const TurnCase cases[] = {
      {0, {1, 1}, 1, {112, 160, 241, 210}, 0},
      {45, {1, 1}, 1, {113.2f, 121.7f, 239.8f, 248.3f}, 0.05f},
      {90, {1, 1}, 1, {151.5f, 120.5f, 201.5f, 249.5f}, 0.001f},
      {0, {1, 1}, 2, {112, 160, 241, 210}, 0},
      {45, {1, 1}, 2, {113.2f, 121.7f, 239.8f, 248.3f}, 0.05f},
      {90, {1, 1}, 1.5f, {151.5f, 120.5f, 201.5f, 249.5f}, 0.001f},
      // Stretched unevenly and turned: lines of one colour are no longer at right angles to the
      // gradient line on screen.
      {30, {1.5f, 0.75f}, 1, {}, -1},
  };
  // In local coordinates: the drawing rectangle is the bounds inset by half the stroke.
  const TRectF outer{0, 0, 129, 50}, inner{2, 2, 127, 48};
  const TPointF fillStart{1 + 0.5f * 127, 1}, fillStop{1 + 0.4999999701976776f * 127, 49};
  const TPointF strokeStart{128, 1}, strokeStop{1, 49};
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.angle << " degrees, scaled " << c.shapeScale.X << " x "
                                      << c.shapeScale.Y << ", display scale " << c.displayScale);
    TRenderScene scene(c.displayScale);
    scene.circle1->SetVisible(false);
    scene.rectangle2->SetVisible(false);
    scene.rectangle1->Scale().SetPoint(c.shapeScale);
    scene.rectangle1->SetRotationAngle(c.angle);
    scene.Paint();

    const TRectF b = scene.rectangle1->AbsoluteBounds();
    if (c.boundsTolerance >= 0) {
      EXPECT_NEAR(b.Left, c.bounds.Left, c.boundsTolerance);
      EXPECT_NEAR(b.Top, c.bounds.Top, c.boundsTolerance);
      EXPECT_NEAR(b.Right, c.bounds.Right, c.boundsTolerance);
      EXPECT_NEAR(b.Bottom, c.bounds.Bottom, c.boundsTolerance);
    }

    const TMatrix toLocal = *scene.rectangle1->InverseAbsoluteMatrix();
    // Half a physical pixel in local units along each local axis; a pixel that just touches an
    // edge from one side still lies wholly on that side.
    const double half = 0.5 / c.displayScale;
    const double reachX = half * (std::fabs(toLocal.m11) + std::fabs(toLocal.m21)) - 1e-4;
    const double reachY = half * (std::fabs(toLocal.m12) + std::fabs(toLocal.m22)) - 1e-4;
    int fills = 0, strokes = 0, outside = 0;
    TMismatches mismatches;
    ForEachPixel(b.Inflated(2, 2), c.displayScale, [&](int x, int y, TPointF p) {
      const TLocalPixel local{toLocal.Map(p), reachX, reachY};
      const std::uint32_t pixel = scene.Window().PixelAt(x, y);
      if (local.InsideOf(inner)) {
        ++fills;
        mismatches.Check(PixelNear(pixel, LinearGradientAt(fillStart, fillStop, 0xFF082EE7,
                                                           0xFF06BA39, local.centre)),
                         "fill", x, y);
      } else if (local.InsideOf(outer) && local.OutsideOf(inner)) {
        ++strokes;
        mismatches.Check(PixelNear(pixel, LinearGradientAt(strokeStart, strokeStop, 0xFFE40505,
                                                           0xFFFBF836, local.centre)),
                         "stroke", x, y);
      } else if (local.OutsideOf(outer)) {
        ++outside;
        mismatches.Check(PixelNear(pixel, kBackground), "outside", x, y);
      }
    });
    EXPECT_GT(fills, 1000);
    EXPECT_GT(strokes, 20);
    EXPECT_GT(outside, 100);
  }
}

TEST(RenderShapeTest, Rectangle1EndColoursSitAtTheEndsOfItsGradientLines) {
  TRenderScene scene;
  scene.Paint();
  THeadlessWindow& w = scene.Window();
  // Fill: blue along the top, green along the bottom, one colour along each row.
  EXPECT_TRUE(PixelNear(w.PixelAt(150, 162),
                        LinearGradientAt({0, 161}, {0, 209}, 0xFF082EE7, 0xFF06BA39, {0, 162.5f})));
  EXPECT_TRUE(PixelNear(w.PixelAt(150, 207),
                        LinearGradientAt({0, 161}, {0, 209}, 0xFF082EE7, 0xFF06BA39, {0, 207.5f})));
  EXPECT_EQ(w.PixelAt(150, 180), w.PixelAt(175, 180));
  // Stroke: red at the top-right corner, yellow at the bottom-left one.
  EXPECT_TRUE(PixelNear(w.PixelAt(239, 160), 0xFFE40505, 4));
  EXPECT_TRUE(PixelNear(w.PixelAt(112, 209), 0xFFFBF836, 4));
}

TEST(RenderShapeTest, Rectangle2BlendsOverWhatLiesBeneath) {
  TRenderScene scene;
  scene.Paint();
  THeadlessWindow& w = scene.Window();
  const double a = 0.6000000238418579;
  const TRgb fillOverBackground = Over(0xFFF50202, a, Rgb(kBackground));
  // Rectangle1's fill where Rectangle2 covers it, at the pixel centre (200.5, 195.5).
  const TRgb rectangle1 =
      LinearGradientAt({64.5f, 161}, {64.5f, 209}, 0xFF082EE7, 0xFF06BA39, {0, 195.5f});
  struct Point {
    const char* name;
    int x, y;
    TRgb expected;
  };
  const Point points[] = {
      {"fill over the background", 230, 230, fillOverBackground},
      {"fill over Rectangle1", 200, 195, Over(0xFFF50202, a, rectangle1)},
      {"outer half of the stroke over the background", 184, 230,
       Over(0xFFFF0000, a, Rgb(kBackground))},
      {"inner half of the stroke over the fill", 185, 230, Over(0xFFFF0000, a, fillOverBackground)},
      {"outer half of the stroke over Rectangle1", 184, 195, Over(0xFFFF0000, a, rectangle1)},
      {"beside it, the background", 282, 230, Rgb(kBackground)},
      {"the circle covers Rectangle1", 115, 165, Rgb(0xFF0000FF)},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(PixelNear(w.PixelAt(p.x, p.y), p.expected));
  }
}

TEST(RenderShapeTest, Rectangle2BandsLandOnScaledPixels) {
  const double a = 0.6000000238418579;
  const TRgb background = Rgb(kBackground);
  const TRgb fill = Over(0xFFF50202, a, background);
  const TRgb outerStroke = Over(0xFFFF0000, a, background);
  const TRgb innerStroke = Over(0xFFFF0000, a, fill);
  for (float scale : {1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "display scale " << scale);
    TRenderScene scene(scale);
    scene.Paint();
    // Along the row through y = 230, classify each physical pixel by the logical span it covers:
    // left of the bounds, the stroke's outer half 184..185, its inner half 185..186, the fill.
    const int row = int(230 * scale);
    int checked = 0;
    for (int x = int(180 * scale); x < int(200 * scale); ++x) {
      const double from = x / double(scale), to = (x + 1) / double(scale);
      const TRgb* expected = to <= 184                  ? &background
                             : from >= 184 && to <= 185 ? &outerStroke
                             : from >= 185 && to <= 186 ? &innerStroke
                             : from >= 186              ? &fill
                                                        : nullptr;
      if (!expected) continue;
      ++checked;
      EXPECT_TRUE(PixelNear(scene.Window().PixelAt(x, row), *expected)) << "x " << x;
    }
    EXPECT_GE(checked, int(18 * scale));
  }
}

TEST(RenderShapeTest, Rectangle2HighlightedHasAThickBlackRoundedStroke) {
  TRenderScene scene;
  TRectangle& r = *scene.rectangle2;
  r.Stroke().SetColor(0xFF000000);
  r.Stroke().SetThickness(10);
  r.SetXRadius(10);
  r.SetYRadius(10);
  r.SetOpacity(1);
  scene.Paint();
  THeadlessWindow& w = scene.Window();
  struct Point {
    const char* name;
    int x, y;
    std::uint32_t expected;
  };
  // The stroke covers the 10 pixels inside the bounds (184, 184)-(281, 265); its centre line turns
  // the corners with radius 10, so its outer edge there is about 15 from (199, 250).
  const Point points[] = {
      {"left side, outer pixel", 184, 230, 0xFF000000},
      {"left side, inner pixel", 193, 230, 0xFF000000},
      {"fill inside the stroke", 195, 230, 0xFFF50202},
      {"bottom side", 230, 264, 0xFF000000},
      {"fill above the bottom side", 230, 253, 0xFFF50202},
      {"on the rounded bottom-left corner", 190, 259, 0xFF000000},
      {"cut off by the bottom-left corner", 185, 263, kBackground},
      {"cut off by the bottom-right corner", 279, 263, kBackground},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(PixelNear(w.PixelAt(p.x, p.y), p.expected));
  }
}

TEST(RenderShapeTest, BrushesThatPaintNothingLeaveWhatIsBeneath) {
  TRenderScene scene;
  scene.circle1->SetVisible(false);
  scene.rectangle2->SetVisible(false);
  TRectangle& r = *scene.rectangle1;
  // One point is too few for a gradient; a fill of kind None leaves the inside open.
  r.Fill().Gradient().Points().Clear();
  r.Fill().Gradient().Points().Add(0xFF00FF00, 0);
  scene.Paint();
  EXPECT_TRUE(PixelNear(scene.Window().PixelAt(176, 185), kBackground));
  EXPECT_TRUE(PixelNear(scene.Window().PixelAt(239, 160), 0xFFE40505, 4));

  r.Stroke().SetKind(TBrushKind::None);
  r.Fill().SetKind(TBrushKind::Solid);
  r.Fill().SetColor(0xFF123456);
  scene.Paint();
  // Without a stroke the fill reaches the bounds.
  EXPECT_TRUE(PixelNear(scene.Window().PixelAt(112, 160), 0xFF123456));
  EXPECT_TRUE(PixelNear(scene.Window().PixelAt(240, 209), 0xFF123456));
}

TEST(RenderShapeTest, AGradientWithoutDirectionPaintsItsFirstColour) {
  TRenderScene scene;
  scene.circle1->SetVisible(false);
  scene.rectangle2->SetVisible(false);
  TGradient& g = scene.rectangle1->Fill().Gradient();
  g.StartPosition().SetPoint({0.5f, 0.5f});
  g.StopPosition().SetPoint({0.5f, 0.5f});
  scene.Paint();
  EXPECT_TRUE(PixelNear(scene.Window().PixelAt(130, 200), 0xFF082EE7));
  EXPECT_TRUE(PixelNear(scene.Window().PixelAt(220, 170), 0xFF082EE7));
}

TEST(RenderShapeTest, ARadialGradientRunsFromTheMiddleOutwards) {
  TRenderScene scene;
  scene.circle1->SetVisible(false);
  scene.rectangle2->SetVisible(false);
  scene.rectangle1->Fill().Gradient().SetStyle(TGradientStyle::Radial);
  scene.rectangle1->SetRotationAngle(90);
  scene.Paint();
  const TMatrix& toScreen = scene.rectangle1->AbsoluteMatrix();
  auto pixelAt = [&](TPointF local) {
    const TPointF p = toScreen.Map(local);
    return scene.Window().PixelAt(int(std::floor(p.X)), int(std::floor(p.Y)));
  };
  EXPECT_TRUE(PixelNear(pixelAt({64.5f, 25}), 0xFF082EE7, 2));
  // Beyond the ellipse inscribed in the drawing rectangle, the last colour.
  EXPECT_TRUE(PixelNear(pixelAt({4, 4}), 0xFF06BA39));
  EXPECT_TRUE(PixelNear(pixelAt({125, 46}), 0xFF06BA39));
  // On the way out along the long axis: between the two.
  const TRgb halfway = Rgb(pixelAt({96.25f, 25}));
  EXPECT_GT(halfway.g, 80);
  EXPECT_LT(halfway.g, 150);
}

}  // namespace
}  // namespace ui::test
