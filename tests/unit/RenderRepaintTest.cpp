// Painting only what was marked: which areas a change repaints, that nothing outside them is
// touched, and which controls take part in a paint.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "RenderPixels.h"
#include "RenderScene.h"
#include "ui/render/FormPainter.h"

namespace ui::render {
// Found by argument-dependent lookup, so it has to stay in the namespace of TRectI. Failed
// comparisons then print position and size, not raw bytes.
static void PrintTo(const TRectI& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}
}  // namespace ui::render

namespace ui::test {
namespace {

// Opaque magenta. The surface is flooded with it before a repaint, so a pixel that still holds
// this exact value afterwards counts as not written.
constexpr std::uint32_t kSentinel = 0xFFFF00FF;

// Compares far edges as x + width and y + height, so a rectangle contains one equal to itself.
bool Contains(const THeadlessWindow::Presented& outer, const render::TRectI& inner) {
  return outer.x <= inner.x && outer.y <= inner.y &&
         outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// Stricter than being covered by the presented areas together: one single area has to hold all of
// `r`. An `r` split between two areas gives false.
bool CoveredByOne(const std::vector<THeadlessWindow::Presented>& presented,
                  const render::TRectI& r) {
  for (const auto& p : presented)
    if (Contains(p, r)) return true;
  return false;
}

TEST(RenderRepaintTest, ATurnBelowTheToleranceRepaintsNothingAndALargerOneBothAreas) {
  TRenderScene scene;
  scene.Paint();
  TRectangle& r = *scene.rectangle1;
  const TRectF before = r.UpdateRect();

  // The change is so small that it must not even mark an area; the paint that follows then has
  // nothing to present.
  r.SetRotationAngle(0.00005f);
  EXPECT_TRUE(scene.Form().DirtyRects().empty());
  scene.Paint();
  EXPECT_TRUE(scene.Window().TakePresented().empty());

  // Twenty times the turn above, and enough to change the update area. The place the shape left
  // and the place it now takes both need painting, or remains of the old outline would stay.
  r.SetRotationAngle(0.001f);
  const TRectF after = r.UpdateRect();
  EXPECT_NE(before, after);
  scene.Paint();
  const auto presented = scene.Window().TakePresented();
  EXPECT_TRUE(CoveredByOne(presented, render::SnapOutward(before, 1, 640, 480)));
  EXPECT_TRUE(CoveredByOne(presented, render::SnapOutward(after, 1, 640, 480)));
}

// Runs both directions, because the area to repaint must come from the old and the new extent
// together: going by the new one alone would leave a rim of the old circle behind when it shrinks.
TEST(RenderRepaintTest, AShapeThatGrowsOrShrinksRepaintsOneAreaAroundBoth) {
  struct Case {
    const char* name;
    float from, to;
  };
  const Case cases[] = {{"growing", 1.5f, 1.505f}, {"shrinking", 1.505f, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRenderScene scene;
    scene.circle1->Scale().SetPoint({c.from, c.from});
    scene.Paint();
    // The result is dropped on purpose: only the areas of the next paint are counted below.
    scene.Window().TakePresented();
    const TRectF before = scene.circle1->UpdateRect();
    scene.circle1->Scale().SetPoint({c.to, c.to});
    const TRectF after = scene.circle1->UpdateRect();
    // The marks are read before the paint, while they still describe the pending change. The union
    // must be exact here; the presented areas are only required to contain both extents once
    // snapped to whole pixels.
    ASSERT_EQ(scene.Form().DirtyRects().size(), 1u);
    EXPECT_EQ(scene.Form().DirtyRects()[0], before.Union(after));
    scene.Paint();
    const auto presented = scene.Window().TakePresented();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_TRUE(CoveredByOne(presented, render::SnapOutward(before, 1, 640, 480)));
    EXPECT_TRUE(CoveredByOne(presented, render::SnapOutward(after, 1, 640, 480)));
  }
}

// Two marked areas whose box is no larger than both together (a shape turning a little) become
// that box, painted and presented once; areas that merely touch or overlap a little stay apart,
// as a box around them would repaint more than both.
TEST(RenderRepaintTest, AreasThatNearlyCoincideBecomeOneAndOthersStayApart) {
  TRenderScene scene;
  scene.rectangle1->SetRotationAngle(45);
  scene.Paint();
  scene.Window().TakePresented();
  const TRectF before = scene.rectangle1->UpdateRect();
  // A turn of 0.45 degrees moves the sides of the update area only slightly, so the old and the
  // new area overlap almost entirely and their common box costs no more than the two apart.
  scene.rectangle1->SetRotationAngle(45.45f);
  const TRectF after = scene.rectangle1->UpdateRect();
  ASSERT_NE(before, after);
  ASSERT_EQ(scene.Form().DirtyRects().size(), 1u);
  EXPECT_EQ(scene.Form().DirtyRects()[0], before.Union(after));
  scene.Paint();
  EXPECT_EQ(scene.Window().TakePresented().size(), 1u);

  // Rectangle1 at rest and Rectangle2 overlap in a corner; the circle lies apart from both.
  scene.rectangle1->SetRotationAngle(0);
  scene.Paint();
  // None of these three changes moves a control, so each marks just its own update area, in the
  // order of the calls. A corner overlap must not merge: two 10 x 10 squares sharing a 2 x 2
  // corner cover 200 pixels counted singly, but their box is 18 x 18, or 324.
  scene.rectangle1->SetOpacity(0.5f);
  scene.rectangle2->Fill().SetColor(0xFF00FF00);
  scene.circle1->Fill().SetColor(0xFFFF0000);
  const std::vector<TRectF> marked = scene.Form().DirtyRects();
  ASSERT_EQ(marked.size(), 3u);
  EXPECT_EQ(marked[0], scene.rectangle1->UpdateRect());
  EXPECT_EQ(marked[1], scene.rectangle2->UpdateRect());
  EXPECT_EQ(marked[2], scene.circle1->UpdateRect());
}

// The expected area is the logical one scaled, then rounded outward to whole pixels. At 1.5 the
// left edge 183 becomes 274.5 and goes down to 274, while the right edge 282 becomes exactly 423,
// giving a width of 149; the bottom 266 becomes 399, giving a height of 125.
struct ScaleCase {
  float scale;
  render::TRectI marked;  // Rectangle2's update area (183, 183)-(282, 266) in physical pixels
};

TEST(RenderRepaintTest, AChangeRepaintsItsMarkedAreaAndNothingElse) {
  const ScaleCase cases[] = {
      {1, {183, 183, 99, 83}},
      {1.5f, {274, 274, 149, 125}},
      {2, {366, 366, 198, 166}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "display scale " << c.scale);
    TRenderScene scene(c.scale);
    scene.Paint();
    // Comes after the first full paint, so whatever differs from the sentinel later was written by
    // the second paint alone.
    scene.FillSurface(kSentinel);

    scene.rectangle2->Fill().SetColor(0xFF00A000);
    scene.Paint();
    const auto presented = scene.Window().TakePresented();
    ASSERT_EQ(presented.size(), 1u);
    const auto& p = presented[0];
    const render::TRectI painted{p.x, p.y, p.width, p.height};
    EXPECT_EQ(painted, c.marked);

    THeadlessWindow& w = scene.Window();
    const int width = int(std::ceil(640 * c.scale)), height = int(std::ceil(480 * c.scale));
    // Counts the pixels checked outside the area, so that the test cannot pass without having
    // compared any there.
    int untouched = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
        if (inside) {
          ASSERT_NE(w.PixelAt(x, y), kSentinel) << x << "," << y;
        } else {
          ASSERT_EQ(w.PixelAt(x, y), kSentinel) << x << "," << y;
          ++untouched;
        }
      }
    EXPECT_GT(untouched, 0);

    // Inside, everything that meets the area is drawn again: background, Rectangle1 beneath and
    // Rectangle2 in its new colour over both.
    const double a = 0.6000000238418579;
    // The gradient runs straight down, so the x of 0 has no influence. At y = 195.5 the position
    // is 34.5 / 48 = 0.71875, which gives about (6.6, 146.6, 105.9).
    const TRgb rectangle1 =
        LinearGradientAt({64.5f, 161}, {64.5f, 209}, 0xFF082EE7, 0xFF06BA39, {0, 195.5f});
    // The first point lies within the marked area yet shows bare background. At the second, green
    // at 0.6 over the background gives (96, 192, 96); the third has Rectangle1 in between. The
    // points are logical, so they serve all three scales.
    EXPECT_TRUE(PixelNear(w.PixelAtLogical(183.5f, 240.5f), kBackground));
    EXPECT_TRUE(PixelNear(w.PixelAtLogical(230.5f, 230.5f), Over(0xFF00A000, a, Rgb(kBackground))));
    EXPECT_TRUE(PixelNear(w.PixelAtLogical(200.5f, 195.5f), Over(0xFF00A000, a, rectangle1)));
  }
}

// Only the layout is hidden, not the button itself, so the row of samples shows that hiding a
// parent takes its children out of the paint.
TEST(RenderRepaintTest, InvisibleControlsAndTheirChildrenAreNotDrawn) {
  TRenderScene scene;
  scene.layout1->SetVisible(false);
  scene.rectangle2->SetVisible(false);
  scene.Paint();
  THeadlessWindow& w = scene.Window();
  // The button's face and caption would be here.
  for (int x = 6; x < 85; x += 3) EXPECT_TRUE(PixelNear(w.PixelAt(x, 25), kBackground)) << x;
  EXPECT_TRUE(PixelNear(w.PixelAt(260, 240), kBackground));
}

TEST(RenderRepaintTest, ChildrenAreDrawnWhereTheyMeetTheAreaEvenIfTheirParentDoesNot) {
  TRenderScene scene;
  // The layout takes ownership; `child` only points at the rectangle and must not outlive the
  // scene.
  auto* child = scene.layout1->AddChild(std::make_unique<TRectangle>());
  child->Fill().SetColor(0xFF204060);
  child->Stroke().SetKind(TBrushKind::None);
  child->SetBounds(400, 300, 40, 40);  // far below the strip it belongs to
  scene.Paint();
  scene.FillSurface(kSentinel);

  // The area lies wholly inside the child, which spans (400, 300) to (440, 340), and away from the
  // layout's strip. A painter that skipped a whole branch because the parent misses the area would
  // leave the sentinel at (415, 315). The point (425, 315) is in the child but outside the area,
  // so it must keep the sentinel.
  scene.Form().Invalidate({410, 310, 420, 320});
  scene.Paint();
  EXPECT_TRUE(PixelNear(scene.Window().PixelAt(415, 315), 0xFF204060));
  EXPECT_EQ(scene.Window().PixelAt(425, 315), kSentinel);
}

TEST(RenderRepaintTest, AControlCollapsedToNothingSpoilsNoOtherDrawing) {
  TRenderScene scene;
  // A scale of 0 on one axis gives a transform that has no inverse. The test covers each axis once
  // and then looks at a shape drawn later, which would suffer if the failed drawing left a bad
  // state behind.
  scene.circle1->Scale().SetX(0);
  scene.rectangle1->Scale().SetY(0);
  scene.Paint();
  THeadlessWindow& w = scene.Window();
  EXPECT_TRUE(PixelNear(w.PixelAt(76, 128), kBackground));
  EXPECT_TRUE(PixelNear(w.PixelAt(150, 180), kBackground));
  // Drawn after both.
  EXPECT_TRUE(PixelNear(w.PixelAt(230, 230), Over(0xFFF50202, 0.6, Rgb(kBackground))));
}

TEST(RenderRepaintTest, TheFormsOwnFillLiesOverTheStyleBackground) {
  TRenderScene scene;
  scene.Form().Fill().SetKind(TBrushKind::Solid);
  // The alpha of 0x80 makes the fill a blend at 128 / 255 and not a replacement: over the
  // background grey of 240 the expected colour is about (119.5, 119.5, 183.8).
  scene.Form().Fill().SetColor(0x80000080);
  scene.Paint();
  EXPECT_TRUE(
      PixelNear(scene.Window().PixelAt(600, 400), Over(0xFF000080, 128 / 255.0, Rgb(kBackground))));
}

TEST(RenderRepaintTest, NothingMarkedOrOutsideTheClientPaintsNothing) {
  TRenderScene scene;
  scene.Paint();
  scene.FillSurface(kSentinel);
  const TImageView target = scene.Window().Pixels();
  // One area right of the client, one above it, and one inside it but of zero width.
  const TRectF outside[] = {{700, 10, 720, 20}, {10, -30, 20, -10}, {50, 50, 50, 60}};
  // Calls the painter directly with a list of areas, bypassing the form's own marks. The returned
  // list must be empty and the pixels untouched, also in the client's last column, x = 639, which
  // a wrongly clamped first area would hit.
  EXPECT_TRUE(render::PaintForm(target, scene.Form(), outside, 1).empty());
  EXPECT_TRUE(render::PaintForm(target, scene.Form(), {}, 1).empty());
  EXPECT_EQ(scene.Window().PixelAt(50, 50), kSentinel);
  EXPECT_EQ(scene.Window().PixelAt(639, 10), kSentinel);
}

// Each pixel in a marked area must lie in exactly one output rectangle, and every other pixel in
// none; a pixel in two would have translucent colours laid on it twice. The cases include
// containment, partial overlap, an empty rectangle and an exact duplicate. No input reaches beyond
// 40, so the 45 x 45 grid also checks a margin outside.
TEST(RenderRepaintTest, DisjointRectanglesCoverEachMarkedPixelOnce) {
  using render::TRectI;
  const std::vector<std::vector<TRectI>> cases = {
      {{10, 10, 20, 20}},
      {{0, 0, 30, 30}, {10, 10, 5, 5}},
      {{0, 0, 20, 20}, {10, 5, 20, 30}},
      {{0, 0, 10, 10}, {20, 20, 10, 10}, {5, 5, 20, 3}, {0, 0, 0, 40}},
      {{0, 0, 40, 10}, {0, 0, 40, 10}},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << "case " << n);
    const std::vector<TRectI> out = render::Disjoint(cases[n]);
    for (int y = 0; y < 45; ++y)
      for (int x = 0; x < 45; ++x) {
        auto in = [&](const TRectI& r) {
          return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        };
        const bool marked = std::any_of(cases[n].begin(), cases[n].end(), in);
        ASSERT_EQ(std::count_if(out.begin(), out.end(), in), marked ? 1 : 0) << x << "," << y;
      }
  }
}

// Two marked areas that overlap across translucent shapes: every pixel is laid over once, as in a
// paint of the whole window.
TEST(RenderRepaintTest, OverlappingAreasGiveThePixelsOfOnePaint) {
  // The two areas share (120, 150) to (200, 220). If that part were painted once for each area
  // without clearing, a shape at opacity 0.5 would end up covering 75 percent instead of 50.
  auto pixels = [](bool overlapping) {
    TRenderScene scene;
    scene.circle1->SetOpacity(0.5f);
    scene.Paint();
    if (overlapping) {
      scene.Form().Invalidate({40, 100, 200, 220});
      scene.Form().Invalidate({120, 150, 300, 300});
      scene.Paint();
    }
    return scene.SurfaceBytes();
  };
  const std::vector<std::uint8_t> repainted = pixels(true), once = pixels(false);
  EXPECT_LE(ByteDifference(repainted, once), RepaintTolerance());
}

// The fast renderer writes the pixels itself, Cairo only the button. Whatever the window held
// before, a repaint leaves in the marked areas the pixels of a paint from scratch and nothing
// outside them: the circle opaque and translucent over the gradient rectangle, with the button.
TEST(RenderRepaintTest, ARepaintOverStalePixelsEndsAsAPaintFromScratch) {
  struct Case {
    const char* name;
    float opacity;
    bool twice;  // paint the whole window twice first
    std::vector<TRectF> areas;
  };
  const Case cases[] = {
      {"opaque circle, whole client area", 1.0f, true, {{0, 0, 640, 480}}},
      {"translucent circle, whole client area", 0.6f, true, {{0, 0, 640, 480}}},
      {"translucent circle, areas across every control",
       0.6f,
       true,
       {{0, 0, 120, 60}, {20, 60, 200, 230}, {150, 150, 300, 300}, {90, 40, 140, 330}}},
      {"gradient rectangle and circle", 0.6f, false, {{20, 60, 260, 300}}},
  };
  // Applied to both the fresh and the repainted scene, which must be posed alike for their pixels
  // to be comparable.
  auto pose = [](TRenderScene& scene, float opacity) {
    scene.circle1->Scale().SetPoint({1.6f, 1.6f});
    scene.circle1->SetOpacity(opacity);
    scene.circle1->Stroke().SetThickness(3.3f);
    scene.circle1->Fill().SetColor(0xFF20A0E0);
  };
  // Many colours, the background's among them.
  auto stale = [](int x, int y) -> std::uint32_t {
    // Blocks of 7 x 5 pixels cycle through three kinds: (0, 0) is background, (7, 0) sentinel, and
    // (14, 0) a colour made from its position, 0xFF002A00. Old contents that show through a
    // repaint therefore differ from place to place.
    switch ((x / 7 + y / 5) % 3) {
      case 0:
        return kBackground;
      case 1:
        return kSentinel;
      default:
        return 0xFF000000u | std::uint32_t(x * 3 & 0xFF) << 8 | std::uint32_t(y & 0xFF);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> fresh;  // one scene at a time: each is a process of its own
    {
      TRenderScene scene;
      pose(scene, c.opacity);
      scene.Paint();
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) fresh.push_back(scene.Window().PixelAt(x, y));
    }

    TRenderScene scene;
    pose(scene, c.opacity);
    scene.Paint();
    if (c.twice) {
      scene.Form().Invalidate(scene.Form().ClientRect());
      scene.Paint();
    }
    // Writes through the view straight into the window's pixels, behind the form's back, so
    // nothing is marked until the Invalidate calls below.
    const TImageView target = scene.Window().Pixels();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) target.At(x, y) = stale(x, y);
    for (const TRectF& a : c.areas) scene.Form().Invalidate(a);
    scene.Paint();

    int mismatches = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        // The areas have whole coordinates and the scale is 1, so a plain half-open test tells
        // which pixels belong to them, with no snapping.
        const bool marked = std::any_of(c.areas.begin(), c.areas.end(), [&](const TRectF& a) {
          return x >= a.Left && x < a.Right && y >= a.Top && y < a.Bottom;
        });
        const std::uint32_t got = scene.Window().PixelAt(x, y);
        const std::uint32_t want = marked ? fresh[std::size_t(y * 640 + x)] : stale(x, y);
        // Outside the areas the stale colour must survive exactly; the tolerance applies only
        // within. The count goes up only for a real difference, as it stands after the comparison
        // in the condition, and just the first three are printed.
        if (ByteDifference(got, want) > (marked ? RepaintTolerance() : 0) && mismatches++ < 3)
          ADD_FAILURE() << std::hex << "pixel " << std::dec << x << ", " << y << std::hex << ": 0x"
                        << got << ", expected 0x" << want;
      }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace ui::test
