// The fast renderer's strokes of every join, cap and dash against the Cairo reference, within the
// tolerances of ExpectAgree (RenderPixels.h): open and closed polylines and curves, thin and
// thick pens, upright, turned and unevenly scaled; every kind of outline; and the cases where the
// styles meet at their edges (sharp turns, the mitre limit, dashes ending on corners and at a
// closed figure's start, figures shorter than a dash or of no length).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "RenderPixels.h"
#include "ui/render/Renderer.h"

namespace ui::test {
namespace {

using render::TRendererKind;

constexpr int kSize = 160;
constexpr std::uint32_t kInk = 0xFF203080;

const TStrokeJoin kJoins[] = {TStrokeJoin::Miter, TStrokeJoin::Round, TStrokeJoin::Bevel};
const TStrokeCap kCaps[] = {TStrokeCap::Flat, TStrokeCap::Round};
const TStrokeDash kDashes[] = {TStrokeDash::Solid, TStrokeDash::Dash, TStrokeDash::Dot,
                               TStrokeDash::DashDot, TStrokeDash::DashDotDot};

const char* Name(TStrokeJoin j) {
  return j == TStrokeJoin::Miter ? "mitre" : j == TStrokeJoin::Round ? "round join" : "bevel";
}
const char* Name(TStrokeCap c) {
  return c == TStrokeCap::Flat ? "flat cap" : "round cap";
}
const char* Name(TStrokeDash d) {
  switch (d) {
    case TStrokeDash::Solid:
      return "solid";
    case TStrokeDash::Dash:
      return "dash";
    case TStrokeDash::Dot:
      return "dot";
    case TStrokeDash::DashDot:
      return "dash dot";
    case TStrokeDash::DashDotDot:
      return "dash dot dot";
    case TStrokeDash::Custom:
      break;
  }
  return "custom";
}

TStrokeBrush Pen(TStrokeJoin join, TStrokeCap cap, TStrokeDash dash) {
  TStrokeBrush pen(TBrushKind::Solid, kInk);
  pen.SetJoin(join);
  pen.SetCap(cap);
  pen.SetDash(dash);
  return pen;
}

// The stroke of `outline` alone on the background, painted by a renderer of `kind`.
TPicture Stroked(TRendererKind kind, const TOutline& outline, const TStrokeBrush& pen, float width,
                 const TAffine& device) {
  const TImage image(kSize, kSize);
  const std::unique_ptr<render::TRenderer> renderer = render::MakeRenderer(kind);
  const render::TRectI all{0, 0, kSize, kSize};
  renderer->Begin(image.View(), {&all, 1});
  renderer->Clear(kBackground);
  renderer->Stroke(outline, width, pen, outline.Rect(), 1, device);
  renderer->End();
  return Pixels(image.View());
}

void ExpectStrokesAgree(const TOutline& outline, const TStrokeBrush& pen, float width,
                        const TAffine& device, int layers = 1) {
  ExpectAgree(Stroked(TRendererKind::Cairo, outline, pen, width, device),
              Stroked(TRendererKind::Fast, outline, pen, width, device), layers);
}

// A flat end of a dash on a curve is square to the chord it ends on. The reference's chords are
// not the fast renderer's, so a thick pen's end may be turned by up to the angle of a chord
// (a tenth of a radian on these curves) from the reference's, and its corners moved by that
// times the half width: such edges may differ by twice the edge tolerance.
int EdgeLayers(bool curved, const TStrokeBrush& pen) {
  return curved && pen.Cap() == TStrokeCap::Flat && pen.Dash() != TStrokeDash::Solid ? 2 : 1;
}

TOutline Polyline(std::initializer_list<TPointF> points, bool closed) {
  TPath path;
  bool first = true;
  for (TPointF p : points) {
    if (first)
      path.MoveTo(p);
    else
      path.LineTo(p);
    first = false;
  }
  if (closed) path.Close();
  return TOutline::FromPath(std::move(path));
}

struct TTransform {
  const char* name;
  TAffine device;
};

// About the middle of the image: upright, turned, and scaled unevenly along turned axes (the pen
// an ellipse on the device).
std::vector<TTransform> Transforms() {
  const TAffine middle = TAffine::Translation(kSize / 2, kSize / 2);
  const double degree = std::numbers::pi / 180;
  return {
      {"upright", middle},
      {"turned", TAffine::Rotation(33 * degree).Then(middle)},
      {"unevenly scaled",
       TAffine::Scaling(1.5, 0.75).Then(TAffine::Rotation(20 * degree)).Then(middle)},
  };
}

struct TFigure {
  const char* name;
  TOutline outline;
  bool curved;
};

// Figures whose pieces are long against the thick pen's half width and whose curves bend less
// sharply than it, so that the stroke never covers itself.
std::vector<TFigure> Figures() {
  TPath curveAndLine;
  curveAndLine.MoveTo({-45, 10});
  curveAndLine.CurveTo({-30, -45}, {0, -45}, {10, 0});
  curveAndLine.LineTo({45, -20});
  TPath teardrop;
  teardrop.MoveTo({0, -35});
  teardrop.CurveTo({50, -35}, {50, 35}, {0, 35});
  teardrop.LineTo({-40, 0});
  teardrop.Close();
  return {
      {"open zigzag", Polyline({{-45, 25}, {-25, -30}, {-5, 20}, {20, -25}, {45, 15}}, false),
       false},
      {"closed pentagon with a reflex corner",
       Polyline({{-40, -35}, {40, -30}, {5, -5}, {35, 35}, {-35, 30}}, true), false},
      {"open curve and line", TOutline::FromPath(std::move(curveAndLine)), true},
      {"closed teardrop", TOutline::FromPath(std::move(teardrop)), true},
  };
}

TEST(RenderStrokeStyleTest, EveryJoinCapAndDashAgreesWithTheReference) {
  for (const TFigure& figure : Figures())
    for (float width : {1.2f, 8.0f})
      for (const TTransform& transform : Transforms())
        for (TStrokeJoin join : kJoins)
          for (TStrokeCap cap : kCaps)
            for (TStrokeDash dash : kDashes) {
              SCOPED_TRACE(::testing::Message()
                           << figure.name << ", width " << width << ", " << transform.name << ", "
                           << Name(join) << ", " << Name(cap) << ", " << Name(dash));
              const TStrokeBrush pen = Pen(join, cap, dash);
              ExpectStrokesAgree(figure.outline, pen, width, transform.device,
                                 EdgeLayers(figure.curved, pen));
            }
}

// Every kind of outline, through whichever way the fast renderer strokes it: exact rings where the
// style cannot change them, the stroker elsewhere (a plain box's corners are joins; a rounded box
// with square corners has some), and a box's sides each on its own with square ends.
TEST(RenderStrokeStyleTest, EveryKindOfOutlineAgreesWithTheReference) {
  const TRectF r{-50, -30, 50, 30};
  const TFigure outlines[] = {
      {"plain box", TOutline::Box(r), false},
      {"rounded box", TOutline::Box(r, 12, 12), true},
      {"rounded box with square corners", TOutline::Box(r, 12, 12, TCorner::TopLeft), true},
      {"elliptic corners", TOutline::Box(r, 20, 8), true},
      {"bevelled corners", TOutline::Box(r, 12, 12, TCorner::All, true), false},
      {"two sides", TOutline::Box(r, 0, 0, TCorner::All, false, TSide::Top | TSide::Right), false},
      {"three sides of a box thinner than the pen",
       TOutline::Box({-50, -2, 50, 2}, 0, 0, TCorner::All, false,
                     TSide::Top | TSide::Right | TSide::Bottom),
       false},
      {"plain box thinner than the pen", TOutline::Box({-50, -2, 50, 2}), false},
      {"circle", TOutline::Ellipse({-40, -40, 40, 40}), true},
      {"ellipse", TOutline::Ellipse(r), true},
  };
  const TAffine device = Transforms()[1].device;
  for (const TFigure& outline : outlines)
    for (TStrokeJoin join : kJoins)
      for (TStrokeCap cap : kCaps)
        for (TStrokeDash dash : kDashes) {
          SCOPED_TRACE(::testing::Message() << outline.name << ", " << Name(join) << ", "
                                            << Name(cap) << ", " << Name(dash));
          const TStrokeBrush pen = Pen(join, cap, dash);
          ExpectStrokesAgree(outline.outline, pen, 6, device, EdgeLayers(outline.curved, pen));
        }
}

// Where styles meet their limits. Each case also names a device pixel that the reference paints
// (or leaves alone), so that a case that stopped reaching its limit is noticed.
struct TEdgeCase {
  const char* name;
  TOutline outline;
  TStrokeJoin join;
  TStrokeCap cap;
  TStrokeDash dash;
  float width;
  int probeX, probeY;
  bool probePainted;
};

// Two arms of `length` meeting at (vx, 0) at an angle of `degrees` between them.
TOutline Wedge(double degrees, double length, double vx) {
  const double half = degrees / 2 * std::numbers::pi / 180;
  const TPointF v{float(vx), 0};
  return Polyline({{float(vx - length * std::cos(half)), float(-length * std::sin(half))},
                   v,
                   {float(vx - length * std::cos(half)), float(length * std::sin(half))}},
                  false);
}

TEST(RenderStrokeStyleTest, StylesAtTheirLimitsAgreeWithTheReference) {
  const auto M = TStrokeJoin::Miter, R = TStrokeJoin::Round, B = TStrokeJoin::Bevel;
  const auto F = TStrokeCap::Flat, C = TStrokeCap::Round;
  const auto S = TStrokeDash::Solid, D = TStrokeDash::Dash;
  // Local units are device pixels from the image's middle (80, 80). With a pen 4 wide a dash is 12
  // long and a gap 4: the figures below put their ends on whole units, exactly where both
  // renderers see them.
  const TOutline dashToCorner = Polyline({{-30, -20}, {-18, -20}, {-18, 30}}, false);
  const TOutline gapToCorner = Polyline({{-34, -20}, {-18, -20}, {-18, 30}}, false);
  TPath dot;
  dot.MoveTo({0, 0});
  dot.LineTo({0, 0});
  TPath closedDot;
  closedDot.MoveTo({10, 10});
  closedDot.Close();
  const TEdgeCase cases[] = {
      // A turn of 172 degrees: the offsets' crossing lies far back along the arms.
      {"round join at a sharp turn", Wedge(8, 100, 45), R, F, S, 10, 129, 80, true},
      {"bevel at a sharp turn", Wedge(8, 100, 45), B, F, S, 10, 129, 80, false},
      {"mitre past the limit at a sharp turn", Wedge(8, 100, 45), M, F, S, 10, 129, 80, false},
      // The limit of 10 is reached at an angle of 11.48 degrees between the arms.
      {"mitre just under the limit", Wedge(12, 90, 40), M, F, S, 4, 132, 80, true},
      {"mitre just over the limit", Wedge(11, 90, 40), M, F, S, 4, 132, 80, false},
      {"dash ending on a corner, mitred", dashToCorner, M, F, D, 4, 63, 59, true},
      // The cap lies along the segment that comes to the corner, beyond the bevel.
      {"dash ending on a corner, bevelled with round caps", dashToCorner, B, C, D, 4, 63, 58, true},
      {"dash ending on a corner, round", dashToCorner, R, C, D, 4, 63, 58, true},
      {"gap ending on a corner, mitred", gapToCorner, M, F, D, 4, 63, 59, true},
      {"gap ending on a corner, bevelled with round caps", gapToCorner, B, C, D, 4, 63, 58, false},
      // Perimeters of 164 (the last dash runs over the start into the first) and 160 (a gap ends
      // right at the start, and the dash after it is joined to the last side).
      {"dash over a closed figure's start", TOutline::Box({-20, -20, 21, 21}), M, F, D, 4, 58, 58,
       true},
      {"gap ending at a closed figure's start", TOutline::Box({-20, -20, 20, 20}), M, F, D, 4, 58,
       58, true},
      {"gap ending at a closed figure's start, round", TOutline::Box({-20, -20, 20, 20}), R, C, D,
       4, 58, 58, true},
      {"open figure shorter than a dash", Polyline({{-3, 0}, {3, 0}}, false), M, C,
       TStrokeDash::DashDotDot, 4, 84, 80, true},
      {"closed figure shorter than a dash", Polyline({{-3, -3}, {4, -3}, {0, 3}}, true), M, F,
       TStrokeDash::DashDot, 8, 80, 75, true},
      {"gap ending at an open figure's end: a dot", Polyline({{-40, 0}, {-8, 0}}, false), M, C,
       TStrokeDash::Dash, 8, 75, 80, true},
      {"figure of no length, round caps", TOutline::FromPath(dot), M, C, S, 8, 82, 82, true},
      {"figure of no length, flat caps", TOutline::FromPath(dot), M, F, S, 8, 80, 80, false},
      {"figure of no length, dashed", TOutline::FromPath(dot), M, C, D, 8, 78, 78, true},
      {"closed figure of no length", TOutline::FromPath(closedDot), R, C, S, 8, 90, 90, true},
      {"box of no size", TOutline::Box({5, 5, 5, 5}), M, C, S, 8, 85, 85, true},
      {"box of no size, flat caps", TOutline::Box({5, 5, 5, 5}), M, F, S, 8, 85, 85, false},
      {"box of no width", TOutline::Box({5, -20, 5, 20}), M, F, S, 8, 85, 58, false},
      {"box of no width, round", TOutline::Box({5, -20, 5, 20}), R, C, S, 8, 85, 58, true},
      {"circle of no size, flat caps", TOutline::Ellipse({5, 5, 5, 5}), M, F, S, 8, 85, 85, false},
  };
  for (const TEdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TStrokeBrush pen = Pen(c.join, c.cap, c.dash);
    for (const TAffine& device : {TAffine::Translation(80, 80),
                                  TAffine::Scaling(1.5, 1.5).Then(TAffine::Translation(80, 80))}) {
      const TPicture reference = Stroked(TRendererKind::Cairo, c.outline, pen, c.width, device);
      const TPicture fast = Stroked(TRendererKind::Fast, c.outline, pen, c.width, device);
      ExpectAgree(reference, fast);
    }
    // Upright, where the probe was worked out.
    const TPicture reference =
        Stroked(TRendererKind::Cairo, c.outline, pen, c.width, TAffine::Translation(80, 80));
    EXPECT_EQ(reference.At(c.probeX, c.probeY) != kBackground, c.probePainted)
        << "probe " << c.probeX << ", " << c.probeY;
  }
}

// Along a straight line with flat caps, the dashes and gaps of each style, in widths: both
// renderers paint the pixels under dashes and leave those under gaps.
TEST(RenderStrokeStyleTest, DashesFollowTheirPatterns) {
  struct TCase {
    TStrokeDash dash;
    std::vector<int> pattern;
  };
  const TCase cases[] = {
      {TStrokeDash::Dash, {3, 1}},
      {TStrokeDash::Dot, {1, 1}},
      {TStrokeDash::DashDot, {3, 1, 1, 1}},
      {TStrokeDash::DashDotDot, {3, 1, 1, 1, 1, 1}},
  };
  constexpr int kWidth = 4;
  const TOutline line = Polyline({{0, 0}, {120, 0}}, false);
  const TAffine device = TAffine::Translation(20, 80);
  for (const TCase& c : cases) {
    SCOPED_TRACE(Name(c.dash));
    const TStrokeBrush pen = Pen(TStrokeJoin::Miter, TStrokeCap::Flat, c.dash);
    for (TRendererKind kind : {TRendererKind::Cairo, TRendererKind::Fast}) {
      const TPicture picture = Stroked(kind, line, pen, kWidth, device);
      std::string expected, painted;
      for (int x = 0, element = 0; x < 120; ++element) {
        const int length = c.pattern[std::size_t(element) % c.pattern.size()] * kWidth;
        expected.append(std::size_t(std::min(length, 120 - x)), element % 2 ? '.' : '#');
        x += length;
      }
      for (int x = 0; x < 120; ++x)
        painted += picture.At(20 + x, 79) == kInk          ? '#'
                   : picture.At(20 + x, 79) == kBackground ? '.'
                                                           : '?';
      EXPECT_EQ(painted, expected) << (kind == TRendererKind::Fast ? "fast" : "reference");
    }
  }
}

// No property holds a custom pattern: both renderers draw it solid.
TEST(RenderStrokeStyleTest, ACustomDashIsDrawnSolid) {
  const TOutline figure = Figures()[0].outline;
  const TAffine device = Transforms()[1].device;
  const TStrokeBrush custom = Pen(TStrokeJoin::Round, TStrokeCap::Round, TStrokeDash::Custom);
  const TStrokeBrush solid = Pen(TStrokeJoin::Round, TStrokeCap::Round, TStrokeDash::Solid);
  for (TRendererKind kind : {TRendererKind::Cairo, TRendererKind::Fast})
    EXPECT_EQ(Stroked(kind, figure, custom, 6, device).pixels,
              Stroked(kind, figure, solid, 6, device).pixels);
  ExpectStrokesAgree(figure, custom, 6, device);
}

}  // namespace
}  // namespace ui::test
