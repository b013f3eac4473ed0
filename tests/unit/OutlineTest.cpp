// Outlines as the scene describes them: which points are inside, and the path both renderers draw.

#include <gtest/gtest.h>

#include "ui/scene/Ellipse.h"
#include "ui/scene/Outline.h"
#include "ui/scene/Shape.h"

namespace ui {
namespace {

TEST(OutlineTest, PointsInsideOutlines) {
  TPath triangle;  // clockwise on screen
  triangle.MoveTo({0, 0});
  triangle.LineTo({10, 0});
  triangle.LineTo({0, 10});
  triangle.Close();
  TPath twice;  // the same square twice, once each way round: nothing is inside
  for (bool reversed : {false, true}) {
    twice.MoveTo({0, 0});
    twice.LineTo(reversed ? TPointF{0, 10} : TPointF{10, 0});
    twice.LineTo({10, 10});
    twice.LineTo(reversed ? TPointF{10, 0} : TPointF{0, 10});
    twice.Close();
  }
  struct Case {
    const char* name;
    TOutline outline;
    TPointF point;
    bool inside;
  };
  const TRectF r{0, 0, 40, 20};
  const Case cases[] = {
      {"box, middle", TOutline::Box(r), {20, 10}, true},
      {"box, corner point", TOutline::Box(r), {0, 0}, true},
      {"box, outside", TOutline::Box(r), {40.5f, 10}, false},
      {"rounded box, cut corner", TOutline::Box(r, 8, 8), {1, 1}, false},
      {"rounded box, square corner kept", TOutline::Box(r, 8, 8, TCorner::TopRight), {1, 1}, true},
      {"rounded box, inside the curve", TOutline::Box(r, 8, 8), {3, 3}, true},
      {"radii larger than the box are limited", TOutline::Box(r, 100, 100), {20, 1}, true},
      {"ellipse, middle", TOutline::Ellipse(r), {20, 10}, true},
      {"ellipse, end of the long axis", TOutline::Ellipse(r), {0, 10}, true},
      {"ellipse, corner of its box", TOutline::Ellipse(r), {2, 2}, false},
      {"ellipse without area", TOutline::Ellipse({5, 5, 5, 9}), {5, 7}, false},
      {"path, inside", TOutline::FromPath(triangle), {2, 2}, true},
      {"path, beyond the diagonal", TOutline::FromPath(triangle), {6, 6}, false},
      {"path, windings that cancel", TOutline::FromPath(twice), {5, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.outline.Contains(c.point), c.inside);
  }
}

// The path of a rounded box: from the left edge clockwise, each corner one curve whose control
// points lie on the edges at 0.4477 of the radius from the corner.
TEST(OutlineTest, ARoundedBoxRunsClockwiseWithOneCurvePerCorner) {
  const TPath path = TOutline::Box({10, 20, 110, 70}, 10, 5).ToPath();
  using V = TPath::TVerb;
  const std::vector<V> verbs(path.Verbs().begin(), path.Verbs().end());
  EXPECT_EQ(verbs, (std::vector<V>{V::Move, V::Cubic, V::Line, V::Cubic, V::Line, V::Cubic, V::Line,
                                   V::Cubic, V::Close}));
  const auto p = path.Points();
  EXPECT_EQ(p[0], (TPointF{10, 25}));
  EXPECT_FLOAT_EQ(p[1].Y, 20 + 5 * kCornerControl);  // first control point, on the left edge
  EXPECT_EQ(p[3], (TPointF{20, 20}));                // the curve meets the top edge
  EXPECT_EQ(p[4], (TPointF{100, 20}));
}

// The shapes' own outlines: the circle's drawing outline is its inscribed circle, and the hit test
// reads the same outline on the start rectangle; a rectangle's radii shape only its drawing.
TEST(OutlineTest, ShapesDescribeTheirOutlines) {
  TCircle circle;
  circle.SetBounds(8, 64, 137, 129);
  const TOutline o = circle.Outline(circle.ShapeRect());
  EXPECT_EQ(o.Kind(), TOutline::TKind::Ellipse);
  EXPECT_EQ(o.Rect(), (TRectF{4, 0, 133, 129}));
  // Client (13, 128) and (12, 128), 63.50 and 64.502 from the centre.
  EXPECT_TRUE(circle.PointInObject({13 - 8, 128 - 64}));
  EXPECT_FALSE(circle.PointInObject({12 - 8, 128 - 64}));

  // An ellipse of unequal sides fills its bounds where the circle keeps to the smaller side.
  TEllipse ellipse;
  ellipse.SetBounds(8, 64, 137, 129);
  ellipse.Stroke().SetThickness(0);
  const TOutline e = ellipse.Outline(ellipse.ShapeRect());
  EXPECT_EQ(e.Kind(), TOutline::TKind::Ellipse);
  EXPECT_EQ(e.Rect(), (TRectF{0, 0, 137, 129}));
  EXPECT_TRUE(ellipse.PointInObject({1, 64.5f}));  // outside the circle, inside the ellipse
  EXPECT_FALSE(circle.PointInObject({1, 64.5f}));
  EXPECT_TRUE(ellipse.PointInObject({136, 64.5f}));
  EXPECT_FALSE(ellipse.PointInObject({137.5f, 64.5f}));
  EXPECT_FALSE(ellipse.PointInObject({6, 6}));  // the corner of its box
  ellipse.Size().SetSize(0, 50);
  EXPECT_FALSE(ellipse.PointInObject({0, 25}));

  TRectangle rectangle;
  rectangle.SetBounds(0, 0, 97, 81);
  rectangle.SetXRadius(10);
  rectangle.SetYRadius(10);
  const TOutline box = rectangle.Outline({1, 1, 96, 80});
  EXPECT_EQ(box.Kind(), TOutline::TKind::Box);
  EXPECT_FLOAT_EQ(box.DrawnRadiusX(), 10);
  EXPECT_FALSE(box.Contains({1.5f, 1.5f}));
  EXPECT_TRUE(rectangle.PointInObject({0, 0}));  // hit in its corners all the same
}

}  // namespace
}  // namespace ui
