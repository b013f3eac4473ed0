// Path data as figures: every command, absolute and relative, against points worked out by hand;
// arcs by their ends, tangents and radii; bad data by what is wrong and where; and TPath, the
// shape that draws it, placed in its box or in its own units.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/base/Image.h"
#include "ui/render/FormPainter.h"
#include "ui/render/Renderer.h"
#include "ui/scene/Form.h"
#include "ui/scene/PathData.h"
#include "ui/scene/PathShape.h"

namespace ui {
namespace {

using V = TPath::TVerb;

struct TFigures {
  std::vector<V> verbs;
  std::vector<TPointF> points;
};

TFigures Parsed(std::string_view data) {
  const TPath path = ParsePathData(data);
  return {{path.Verbs().begin(), path.Verbs().end()}, {path.Points().begin(), path.Points().end()}};
}

void ExpectPoints(const std::vector<TPointF>& got, const std::vector<TPointF>& want,
                  float tolerance = 1e-4f) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "point " << i);
    EXPECT_NEAR(got[i].X, want[i].X, tolerance);
    EXPECT_NEAR(got[i].Y, want[i].Y, tolerance);
  }
}

TEST(PathDataTest, CommandsMakeTheFiguresWorkedOutByHand) {
  struct Case {
    const char* data;
    std::vector<V> verbs;
    std::vector<TPointF> points;
  };
  const Case cases[] = {
      {"M10 20 L30 40 H50 V60 Z",
       {V::Move, V::Line, V::Line, V::Line, V::Close},
       {{10, 20}, {30, 40}, {50, 40}, {50, 60}}},
      // Relative to the current point; after a close, to where the figure started.
      {"m10 20 l5 5 h-10 v-5 z m1 1 l1 0",
       {V::Move, V::Line, V::Line, V::Line, V::Close, V::Move, V::Line},
       {{10, 20}, {15, 25}, {5, 25}, {5, 20}, {11, 21}, {12, 21}}},
      // A move's further pairs are lines, relative ones after a relative move.
      {"M0 0 10 0 10 10", {V::Move, V::Line, V::Line}, {{0, 0}, {10, 0}, {10, 10}}},
      {"m1 1 2 2 -1 0", {V::Move, V::Line, V::Line}, {{1, 1}, {3, 3}, {2, 3}}},
      // Repeated numbers repeat the command.
      {"M0 0 h5 5 v2 2",
       {V::Move, V::Line, V::Line, V::Line, V::Line},
       {{0, 0}, {5, 0}, {10, 0}, {10, 2}, {10, 4}}},
      {"M0 0 C10 0 20 10 20 20", {V::Move, V::Cubic}, {{0, 0}, {10, 0}, {20, 10}, {20, 20}}},
      {"M5 5 c5 0 10 5 10 10", {V::Move, V::Cubic}, {{5, 5}, {10, 5}, {15, 10}, {15, 15}}},
      // The smooth cubic's first control point: (20, 10) reflected about (20, 20).
      {"M0 0 C10 0 20 10 20 20 S30 40 40 40",
       {V::Move, V::Cubic, V::Cubic},
       {{0, 0}, {10, 0}, {20, 10}, {20, 20}, {20, 30}, {30, 40}, {40, 40}}},
      {"M0 0 C10 0 20 10 20 20 s10 20 20 20",
       {V::Move, V::Cubic, V::Cubic},
       {{0, 0}, {10, 0}, {20, 10}, {20, 20}, {20, 30}, {30, 40}, {40, 40}}},
      // With no cubic before it, the current point.
      {"M0 0 L10 0 S20 10 30 0",
       {V::Move, V::Line, V::Cubic},
       {{0, 0}, {10, 0}, {10, 0}, {20, 10}, {30, 0}}},
      // A quadratic as the cubic of the same curve: controls two thirds of the way to (30, 30).
      {"M0 0 Q30 30 60 0", {V::Move, V::Cubic}, {{0, 0}, {20, 20}, {40, 20}, {60, 0}}},
      // The smooth quadratic reflects (30, 30) about (60, 0) to (90, -30).
      {"M0 0 Q30 30 60 0 T120 0",
       {V::Move, V::Cubic, V::Cubic},
       {{0, 0}, {20, 20}, {40, 20}, {60, 0}, {80, -20}, {100, -20}, {120, 0}}},
      {"M0 0 q30 30 60 0 t60 0",
       {V::Move, V::Cubic, V::Cubic},
       {{0, 0}, {20, 20}, {40, 20}, {60, 0}, {80, -20}, {100, -20}, {120, 0}}},
      // Numbers run together where a sign or a second point ends one; exponents; commas.
      {"M1-2.5.5.25L1e1,2E0", {V::Move, V::Line, V::Line}, {{1, -2.5f}, {0.5f, 0.25f}, {10, 2}}},
      // A line after a close starts a new figure where the closed one started.
      {"M5 5 L10 5 Z L10 10",
       {V::Move, V::Line, V::Close, V::Move, V::Line},
       {{5, 5}, {10, 5}, {5, 5}, {10, 10}}},
      {"", {}, {}},
      {"  \n ", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const TFigures f = Parsed(c.data);
    EXPECT_EQ(f.verbs, c.verbs);
    ExpectPoints(f.points, c.points);
  }
}

TEST(PathDataTest, ArcsEndWhereAskedWithTheEllipsesTangents) {
  // 4/3 tan(pi/8): a quarter turn's control points, as a fraction of the radius.
  const float k = float(4.0 / 3 * std::tan(std::acos(-1.0) / 8));
  struct Case {
    const char* name;
    const char* data;
    std::vector<V> verbs;
    std::vector<TPointF> points;
  };
  // Centre (10, 0); the sweep flag turns the positive way (clockwise on screen), so through
  // (10, -10). Vertical tangents at both ends.
  const std::vector<TPointF> halfCircle = {{0, 0},    {0, -10 * k},       {10 - 10 * k, -10},
                                           {10, -10}, {10 + 10 * k, -10}, {20, -10 * k},
                                           {20, 0}};
  const Case cases[] = {
      {"half circle", "M0 0 A10 10 0 0 1 20 0", {V::Move, V::Cubic, V::Cubic}, halfCircle},
      {"the other way round",
       "M0 0 a10 10 0 0 0 20 0",
       {V::Move, V::Cubic, V::Cubic},
       {{0, 0},
        {0, 10 * k},
        {10 - 10 * k, 10},
        {10, 10},
        {10 + 10 * k, 10},
        {20, 10 * k},
        {20, 0}}},
      // Radii too small to reach are scaled up until they do: the same half circle.
      {"radii scaled up", "M0 0 A1 1 0 0 1 20 0", {V::Move, V::Cubic, V::Cubic}, halfCircle},
      // From the top of a circle about (0, 10) a quarter turn to its right side; the large arc
      // goes the three quarters round the other centre, (10, 0).
      {"quarter",
       "M0 0 A10 10 0 0 1 10 10",
       {V::Move, V::Cubic},
       {{0, 0}, {10 * k, 0}, {10, 10 - 10 * k}, {10, 10}}},
      {"three quarters",
       "M0 0 A10 10 0 1 0 10 10",
       {V::Move, V::Cubic, V::Cubic, V::Cubic},
       {{0, 0},
        {-10 * k, 0},
        {-10, 10 - 10 * k},
        {-10, 10},
        {-10, 10 + 10 * k},
        {-10 * k, 20},
        {0, 20},
        {10 * k, 20},
        {10, 10 + 10 * k},
        {10, 10}}},
      // Turned a quarter: the long axis (20) runs down from (0, 0) to (0, 40), the short one (10)
      // across; horizontal tangents at both ends, through (10, 20).
      {"turned ellipse",
       "M0 0 A20 10 90 0 1 0 40",
       {V::Move, V::Cubic, V::Cubic},
       {{0, 0},
        {10 * k, 0},
        {10, 20 - 20 * k},
        {10, 20},
        {10, 20 + 20 * k},
        {10 * k, 40},
        {0, 40}}},
      {"no radius is a line", "M0 0 A0 5 0 0 1 7 3", {V::Move, V::Line}, {{0, 0}, {7, 3}}},
      {"ending where it starts draws nothing", "M4 4 A5 5 0 1 1 4 4", {V::Move}, {{4, 4}}},
      // Flags need no separator.
      {"flags run together", "M0 0a10 10 0 0120 0", {V::Move, V::Cubic, V::Cubic}, halfCircle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TFigures f = Parsed(c.data);
    EXPECT_EQ(f.verbs, c.verbs);
    ExpectPoints(f.points, c.points, 2e-4f);
  }
}

TEST(PathDataTest, BadDataIsAnErrorAtItsCharacter) {
  struct Case {
    const char* data;
    std::size_t offset;
    const char* message;
  };
  const Case cases[] = {
      {"L10 10", 0, "at character 1: path data starts with a move (M or m), not 'L'"},
      {"10 10", 0, "at character 1: path data starts with a move (M or m)"},
      {"M0 0 X 5", 5, "at character 6: unknown command 'X'"},
      {"M0", 2, "at character 3: expected a number after 'M'"},
      {"M0 0 L1 #", 8, "at character 9: expected a number, found '#'"},
      {"M0 0 L. 5", 6, "at character 7: expected a number, found '.'"},
      {"M0 0 A5 5 0 2 0 10 10", 12, "at character 13: expected an arc flag, 0 or 1, found '2'"},
      {"M0 0 L1e999 0", 6, "at character 7: the number is out of range"},
      {"M0 0 L1e39 0", 6, "at character 7: the number is out of range"},
      {"m3e38 0 3e38 0", 14, "at character 15: the point lies out of the range of coordinates"},
      {"M0 0 Z 5", 7, "at character 8: expected a command letter or a number, found '5'"},
      {"M0 0 L1 1 \x01", 10,
       "at character 11: expected a command letter or a number, found a "
       "character that is no part of path data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    try {
      ParsePathData(c.data);
      ADD_FAILURE() << "taken";
    } catch (const TPathDataError& e) {
      EXPECT_EQ(e.Offset(), c.offset);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(PathDataTest, APathShapeFitsItsFiguresOrKeepsTheirUnits) {
  TPathShape shape;
  shape.SetBounds(0, 0, 100, 50);
  shape.Stroke().SetThickness(0);
  // Bounds (10, 10)-(32.5, 20) whatever the control points say: the cubic's extreme is at
  // t = 0.5, x = (10 + 3 * 40 + 3 * 40 + 10) / 8.
  shape.SetData("M10 10 C40 10 40 20 10 20 Z");
  const TPath fitted = shape.Outline({0, 0, 100, 50}).ToPath();
  const auto p = fitted.Points();
  ASSERT_EQ(p.size(), 4u);
  // x: 10..32.5 onto 0..100, y: 10..20 onto 0..50.
  EXPECT_EQ(p[0], (TPointF{0, 0}));
  EXPECT_NEAR(p[1].X, 30 * 100 / 22.5f, 1e-4f);
  EXPECT_EQ(p[1].Y, 0);
  EXPECT_EQ(p[3], (TPointF{0, 50}));
  EXPECT_TRUE(shape.PointInObject({50, 25}));
  EXPECT_FALSE(shape.PointInObject({99, 2}));

  shape.SetWrapMode(TPathWrapMode::Original);
  const TPath own = shape.Outline({0, 0, 100, 50}).ToPath();
  EXPECT_EQ(own.Points()[1], (TPointF{40, 10}));
  EXPECT_TRUE(shape.PointInObject({20, 15}));
  EXPECT_FALSE(shape.PointInObject({50, 25}));

  // Bad data is refused and the figures stay.
  EXPECT_THROW(shape.SetData("M0 0 L"), TPathDataError);
  EXPECT_EQ(shape.Data(), "M10 10 C40 10 40 20 10 20 Z");
  EXPECT_TRUE(shape.PointInObject({20, 15}));

  // A straight line has an axis of no extent, which is centred.
  shape.SetWrapMode(TPathWrapMode::Stretch);
  shape.SetData("M0 5 H8");
  const TPath line = shape.Outline({0, 0, 100, 50}).ToPath();
  EXPECT_EQ(line.Points()[0], (TPointF{0, 25}));
  EXPECT_EQ(line.Points()[1], (TPointF{100, 25}));
  EXPECT_FALSE(shape.PointInObject({50, 25})) << "a line has no inside";
  shape.SetData("");
  EXPECT_FALSE(shape.PointInObject({50, 25}));
}

// What a path draws beyond its bounds (figures in their own units, a mitre) is in its update
// area, and a change of that area marks both where it was and where it is.
TEST(PathDataTest, APathsUpdateAreaCoversWhatItDraws) {
  TForm form;
  form.CreateWindow();
  form.SetClientWidth(400);
  form.SetClientHeight(300);
  auto* shape = form.AddChild(std::make_unique<TPathShape>());
  shape->SetBounds(100, 100, 50, 50);
  shape->SetWrapMode(TPathWrapMode::Original);
  shape->Stroke().SetThickness(2);
  shape->Stroke().SetJoin(TStrokeJoin::Round);
  shape->SetData("M-20 0 L80 0 L80 30 Z");
  form.Loaded();
  // Round joins: one unit of stroke beyond the figures, and the update area's pixel more.
  EXPECT_EQ(shape->UpdateRect(), (TRectF{100 - 22, 100 - 2, 100 + 82, 150 + 1}));
  form.TakeDirtyRects();
  // Mitred: up to ten half widths beyond the figures.
  shape->Stroke().SetJoin(TStrokeJoin::Miter);
  EXPECT_EQ(shape->UpdateRect(), (TRectF{100 - 31, 100 - 11, 100 + 91, 150 + 1}));
  TRectF marked;
  for (const TRectF& r : form.TakeDirtyRects()) marked = marked.Union(r);
  EXPECT_EQ(marked, (TRectF{100 - 31, 100 - 11, 100 + 91, 150 + 1}));
  // Back to round joins: the larger area where it was is marked again.
  shape->Stroke().SetJoin(TStrokeJoin::Round);
  marked = {};
  for (const TRectF& r : form.TakeDirtyRects()) marked = marked.Union(r);
  EXPECT_EQ(marked, (TRectF{100 - 31, 100 - 11, 100 + 91, 150 + 1}));
}

// A 64 x 48 form with one path shape of `data` in its own units, painted whole by the fast
// renderer.
TImage PaintPathAlone(const char* data, float thickness) {
  TForm form;
  form.SetClientWidth(64);
  form.SetClientHeight(48);
  auto* shape = form.AddChild(std::make_unique<TPathShape>());
  shape->SetBounds(8, 6, 40, 30);
  shape->SetWrapMode(TPathWrapMode::Original);
  shape->Stroke().SetThickness(thickness);
  shape->SetData(data);
  form.Loaded();
  TImage image(64, 48);
  const TRectF all = form.ClientRect();
  render::PaintForm(*render::MakeRenderer(render::TRendererKind::Fast), image.View(), form,
                    {&all, 1}, 1);
  return image;
}

// Figures as far away as a float reaches, in the path's own units: the paint draws nothing of
// them and leaves what is beneath as it was (the sanitizer build checks that no reach beyond the
// image is taken as a pixel).
TEST(PathDataTest, FiguresFarBeyondTheImagePaintNothing) {
  TProcessContext process{std::make_unique<THeadlessPlatform>(), "Brindlow"};
  for (const char* data : {"M5 5 m37777777777 4 h4 v4 h-4 z", "M-3e38 -3e38 L-3e38 9 L9 -3e38 Z",
                           "M3e38 0 L3e38 3e38 L0 3e38 Z"}) {
    SCOPED_TRACE(data);
    const TImage image = PaintPathAlone(data, 2);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(image.View().At(x, y), TForm::kStyleBackground) << x << ", " << y;
  }
  // A curve across the image whose control points lie far out is drawn where it crosses.
  EXPECT_NE(PaintPathAlone("M5 5 C1e10 5 1e10 9 5 9 Z", 1).View().At(30, 13),
            TForm::kStyleBackground);
}

}  // namespace
}  // namespace ui
