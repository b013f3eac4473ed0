// The arithmetic under the painting: drawing rectangles, snapping marked areas to pixels and the
// alpha of gradient points.

#include <gtest/gtest.h>

#include "ui/render/FormPainter.h"
#include "ui/render/GradientAlpha.h"
#include "ui/scene/ShapeGeometry.h"

namespace ui::render {
namespace {

// Runs three calculations through tables of inputs and expected results, with no window or image
// involved. ComputeShapeGeometry turns a shape's rectangle and brushes into the rectangle to draw,
// a stroke width and what to draw; SnapOutward turns a scaled area into whole pixels;
// GradientAlpha combines a colour's alpha with an opacity. The tests share no state.
struct GeometryCase {
  const char* name;
  TRectF start;
  TBrushKind fill, stroke;
  float thickness;
  TRectF rect;
  float strokeWidth;
  bool drawFill, drawStroke;
};

TEST(RenderGeometryTest, DrawingRectangleAndStrokeWidth) {
  const auto None = TBrushKind::None, Solid = TBrushKind::Solid, Gradient = TBrushKind::Gradient;
  // The rectangle is inset by half the stroke on each side: thickness 2 on 129 x 50 gives 1 to 128
  // and 1 to 49. A stroke of 15 on a box 10 wide is limited to 10 and inset by 5 all round; on one
  // only 10 high it is inset by 7.5 sideways but 5 vertically. In both, the collapsed side stays
  // 0.01 long and the fill is dropped.
  const GeometryCase cases[] = {
      {"Rectangle1", {0, 0, 129, 50}, Gradient, Gradient, 2, {1, 1, 128, 49}, 2, true, true},
      {"Circle1's square",
       {4, 0, 133, 129},
       Solid,
       Solid,
       1,
       {4.5f, 0.5f, 132.5f, 128.5f},
       1,
       true,
       true},
      {"Rectangle2 highlighted", {0, 0, 97, 81}, Solid, Solid, 10, {5, 5, 92, 76}, 10, true, true},
      {"no stroke: no inset", {0, 0, 97, 81}, Solid, None, 10, {0, 0, 97, 81}, 0, true, false},
      {"no fill", {0, 0, 97, 81}, None, Solid, 2, {1, 1, 96, 80}, 2, false, true},
      {"zero thickness strokes nothing",
       {0, 0, 97, 81},
       Solid,
       Solid,
       0,
       {0, 0, 97, 81},
       0,
       true,
       false},
      {"thicker than wide", {0, 0, 10, 40}, Solid, Solid, 15, {5, 5, 5.01f, 35}, 10, false, true},
      {"thicker than high only",
       {0, 0, 40, 10},
       Solid,
       Solid,
       15,
       {7.5f, 5, 32.5f, 5.01f},
       10,
       false,
       true},
      {"as thick as wide is not thicker",
       {0, 0, 10, 40},
       Solid,
       Solid,
       10,
       {5, 5, 5, 35},
       10,
       true,
       true},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBrush fill(c.fill, TAlphaColors::Blue);
    TStrokeBrush stroke(c.stroke, TAlphaColors::Black);
    stroke.SetThickness(c.thickness);
    const TShapeGeometry g = ComputeShapeGeometry(c.start, fill, stroke);
    EXPECT_FLOAT_EQ(g.rect.Left, c.rect.Left);
    EXPECT_FLOAT_EQ(g.rect.Top, c.rect.Top);
    EXPECT_FLOAT_EQ(g.rect.Right, c.rect.Right);
    EXPECT_FLOAT_EQ(g.rect.Bottom, c.rect.Bottom);
    // Without a stroke its width has no effect, so the value is left open.
    if (c.drawStroke) {
      EXPECT_FLOAT_EQ(g.strokeWidth, c.strokeWidth);
    }
    EXPECT_EQ(g.drawFill, c.drawFill);
    EXPECT_EQ(g.drawStroke, c.drawStroke);
  }
}

TEST(RenderGeometryTest, MarkedAreasWidenToWholePhysicalPixelsWithinTheClient) {
  struct Case {
    const char* name;
    TRectF area;
    float scale;
    TRectI expected;
  };
  // Left and top round down, right and bottom up, and the size is their difference. At scale 1.5,
  // 183 becomes 274.5 and so 274, while 282 becomes 423: a width of 149.
  const Case cases[] = {
      {"whole pixels stay", {183, 183, 282, 266}, 1, {183, 183, 99, 83}},
      {"fractions widen outward", {10.2f, 20.7f, 30.1f, 40.9f}, 1, {10, 20, 21, 21}},
      {"scale 1.5", {183, 183, 282, 266}, 1.5f, {274, 274, 149, 125}},
      {"scale 2", {10.2f, 20.7f, 30.1f, 40.9f}, 2, {20, 41, 41, 41}},
      {"limited to the client", {-5, -5, 700, 500}, 1, {0, 0, 640, 480}},
      {"limited to the client at scale 1.5", {600, 470, 640, 480}, 1.5f, {900, 705, 60, 15}},
      {"empty", {50, 50, 50, 60}, 1, {}},
      {"outside", {650, 10, 700, 20}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The client is 640 x 480 before scaling, so at scale 1.5 the limits are 960 and 720.
    const int maxX = int(std::ceil(640 * c.scale)), maxY = int(std::ceil(480 * c.scale));
    const TRectI r = SnapOutward(c.area, c.scale, maxX, maxY);
    // Position is compared for empty results too, so an area with nothing inside the client must
    // come back as all zeros.
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST(RenderGeometryTest, GradientPointAlphaIsTruncated) {
  struct Case {
    TAlphaColor color;
    float opacity;
    unsigned alpha;
  };
  // The product is cut, not rounded: 0x81 is 129, and half of it, 64.5, gives 64; 255 at 0.999 is
  // 254.745 and gives 254.
  const Case cases[] = {
      {0xFF082EE7, 1, 255},    {0xFF082EE7, 0.5f, 127},   {0xFF082EE7, 0.6000000238418579f, 153},
      {0x80FFFFFF, 0.75f, 96}, {0x81FFFFFF, 0.5f, 64},    {0xFF000000, 0, 0},
      {0x00FFFFFF, 1, 0},      {0xFF000000, 0.999f, 254},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.color << " at " << c.opacity);
    EXPECT_EQ(GradientAlpha(c.color, c.opacity), c.alpha);
  }
}

}  // namespace
}  // namespace ui::render
