// What the fast renderer keeps of shapes: a shape painted again and again, over backdrops that
// change, through areas that change and in colours that change, gives each time the pixels a
// renderer that never saw it gives. The pixels of shapes that cover every pixel they touch wholly
// and opaquely are copied while nothing they are drawn with changes; the coverage of any other is
// laid on again while its outline, pen and transform stay.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "RandomPaint.h"
#include "ui/render/FastRenderer.h"
#include "ui/render/KeptShapes.h"

namespace ui::render {
namespace {

// Checks a renderer that remembers shapes against renderers that start with no memory, comparing
// whole images. Shapes builds the samples and Paint draws one onto a new image, so only the
// renderer carries anything from one paint to the next. The later tests drive the parts directly:
// TRecordingSink fills a TKeptCoverage that HandOutAgain replays, TKeptPixels picks out the pixels
// that can be copied, and TKeptShapes decides which entries stay.
constexpr int kWidth = 160, kHeight = 120;

// Bundles what FillAndStroke is given, so that a test can change one input in place between two
// paints.
struct TShape {
  const char* name = "";
  TOutline outline;
  TBrush fill{TBrushKind::Solid, 0xFF000000};
  TStrokeBrush stroke{TBrushKind::Solid, 0xFF000000};
  // Handed to the renderer as the stroke's width; the thickness of `stroke` itself is not set
  // here.
  float width = 2;
  float opacity = 1;
  TAffine device;
};

// Clearing first leaves exactly two points however often this is called. Style and positions stay,
// so a radial brush remains radial when a test recolours it.
void SetGradient(TBrush& b, TAlphaColor from, TAlphaColor to) {
  b.SetKind(TBrushKind::Gradient);
  b.Gradient().Points().Clear();
  b.Gradient().Points().Add(from, 0);
  b.Gradient().Points().Add(to, 1);
}

// A box on `rect` filled with Rectangle1's gradient, stroked black 2 wide.
std::unique_ptr<TShape> GradientBox(const char* name, const TRectF& rect) {
  auto s = std::make_unique<TShape>();
  s->name = name;
  s->outline = TOutline::Box(rect);
  SetGradient(s->fill, 0xFF082EE7, 0xFF06BA39);
  return s;
}

TAffine Translate(double x, double y) {
  return TAffine::Translation(x, y);
}

// Paints `shape` onto a `kWidth` x `kHeight` image that holds `backdrop`, inside `areas`.
std::vector<std::uint32_t> Paint(TRenderer& renderer, const TShape& shape, std::uint32_t backdrop,
                                 std::span<const TRectI> areas) {
  const TImage image(kWidth, kHeight);
  const TImageView view = image.View();
  // Every paint starts from a plain backdrop, so pixels left over from an earlier paint cannot
  // hide a difference.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) view.At(x, y) = backdrop;
  renderer.Begin(view, areas);
  renderer.FillAndStroke(shape.outline, &shape.fill, &shape.stroke, shape.width,
                         shape.outline.Rect(), shape.opacity, shape.device);
  renderer.End();
  std::vector<std::uint32_t> pixels;
  // The whole image is returned, not just the areas, so a pixel that only one of two renderers
  // touches outside them also fails the comparison.
  for (int y = 0; y < kHeight; ++y) pixels.insert(pixels.end(), view.Row(y), view.Row(y) + kWidth);
  return pixels;
}

TAffine Turned(double degrees, double cx, double cy) {
  // The steps apply in the order written: (cx, cy) moves to the origin, the turn happens there,
  // and the point moves back, so it stays fixed.
  return TAffine::Translation(-cx, -cy)
      .Then(TAffine::Rotation(degrees * std::numbers::pi / 180))
      .Then(TAffine::Translation(cx, cy));
}

TOutline Star() {
  std::vector<TPointF> corners;
  // Ten corners 36 degrees apart, alternately 50 and 20 from (80, 60), the middle of the image.
  // The first is (130, 60), the second about (96.2, 71.8).
  for (int i = 0; i < 10; ++i) {
    const double angle = i * std::numbers::pi / 5;
    const double reach = i % 2 ? 20 : 50;
    corners.push_back({float(80 + reach * std::cos(angle)), float(60 + reach * std::sin(angle))});
  }
  return test::Polygon(corners);
}

std::vector<std::unique_ptr<TShape>> Shapes() {
  std::vector<std::unique_ptr<TShape>> shapes;
  // A stroke 2 wide along x = 21 covers 20 to 22, whole columns. Along 21.5, as in the box between
  // pixels below, it covers 20.5 to 22.5 and so only half of two columns.
  shapes.push_back(GradientBox("gradient box on whole pixels", {21, 31, 120, 80}));
  SetGradient(shapes.back()->stroke, 0xFFE40505, 0xFFFBF836);
  shapes.push_back(GradientBox("solid box on whole pixels", {10, 10, 50, 40}));
  shapes.back()->fill.SetKind(TBrushKind::Solid);
  shapes.back()->fill.SetColor(0xFF336699);
  // A shift by whole pixels leaves the edges on whole pixels.
  shapes.back()->device = Translate(20, 5);
  shapes.push_back(GradientBox("gradient box between pixels", {21.5f, 31.25f, 120, 80}));
  shapes.push_back(GradientBox("translucent box", {21, 31, 120, 80}));
  shapes.back()->opacity = 0.5f;
  shapes.push_back(GradientBox("circle", {20, 20, 100, 100}));
  shapes.back()->outline = TOutline::Ellipse({20, 20, 100, 100});
  shapes.back()->width = 3;
  shapes.push_back(GradientBox("turned rounded box", {30, 20, 130, 90}));
  shapes.back()->outline = TOutline::Box({30, 20, 130, 90}, 12, 12);
  shapes.back()->device = Turned(33, 80, 55);
  shapes.push_back(GradientBox("star reaching past the image", {0, 0, 160, 120}));
  shapes.back()->outline = Star();
  // Moves the star's centre to (150, 30), so its tips pass the right and top edges of the image.
  shapes.back()->device = Translate(70, -30);
  shapes.push_back(GradientBox("stroke alone", {10, 10, 150, 110}));
  shapes.back()->fill.SetKind(TBrushKind::None);
  shapes.back()->width = 7;
  shapes.push_back(GradientBox("radial box, dashed round stroke", {21, 31, 120, 80}));
  shapes.back()->fill.Gradient().SetStyle(TGradientStyle::Radial);
  shapes.back()->stroke.SetDash(TStrokeDash::DashDot);
  shapes.back()->stroke.SetJoin(TStrokeJoin::Round);
  shapes.back()->stroke.SetCap(TStrokeCap::Round);
  shapes.back()->width = 5;
  shapes.push_back(GradientBox("turned star, radial stroke", {0, 0, 160, 120}));
  shapes.back()->outline = Star();
  shapes.back()->fill.SetKind(TBrushKind::None);
  SetGradient(shapes.back()->stroke, 0xFFE40505, 0xFFFBF836);
  shapes.back()->stroke.Gradient().SetStyle(TGradientStyle::Radial);
  shapes.back()->stroke.SetJoin(TStrokeJoin::Bevel);
  shapes.back()->device = Turned(20, 80, 60);
  return shapes;
}

TEST(RenderKeptShapesTest, RepeatedPaintsGiveTheFreshRenderersPixels) {
  // Paint `i` uses the set and the backdrop of the same index, so both tables need the same
  // length. Part of the image follows the whole and the whole follows a part, so what is kept must
  // not be limited to the areas of an earlier paint.
  const std::vector<TRectI> areaSets[] = {
      {{0, 0, kWidth, kHeight}}, {{0, 0, 70, 60}},  {{30, 20, 40, 90}, {100, 0, 60, 50}},
      {{0, 0, kWidth, kHeight}}, {{55, 47, 3, 61}},
  };
  const std::uint32_t backdrops[] = {0xFFFFFFFF, 0xFF000000, 0xFF808080, 0xFF102030, 0xFF405060};
  for (const auto& owned : Shapes()) {
    TShape& shape = *owned;
    // One renderer per shape, so that the count of kept coverages at the end can only be this
    // shape's.
    TFastRenderer kept;
    // Each paint once more: seen, kept, then laid on; the last ones in other colours and
    // another opacity, which the kept coverage does not depend on.
    for (std::size_t i = 0; i < std::size(areaSets); ++i) {
      // The new colours stay for the last paint as well. A shape without a fill must not get one
      // here, since that would change its coverage and not just its colours.
      if (i == 3) {
        if (shape.fill.Kind() != TBrushKind::None) SetGradient(shape.fill, 0x80FF0000, 0xFF00FF00);
        shape.stroke.SetKind(TBrushKind::Solid);
        shape.stroke.SetColor(0xC0102030);
        shape.opacity *= 0.75f;
      }
      TFastRenderer fresh;
      const auto& areas = areaSets[i];
      EXPECT_EQ(Paint(kept, shape, backdrops[i], areas), Paint(fresh, shape, backdrops[i], areas))
          << shape.name << ", paint " << i;
    }
    // Its pixels kept or not, its coverage was: the paints after the colour change were laid on
    // from it.
    EXPECT_EQ(kept.KeptCoverage(), 1u) << shape.name;
  }
}

TEST(RenderKeptShapesTest, AShapeDrawnDifferentlyIsDrawnAnew) {
  const std::unique_ptr<TShape> owned = GradientBox("box", {21, 31, 120, 80});
  TShape& shape = *owned;
  const TRectI all[] = {{0, 0, kWidth, kHeight}};
  TFastRenderer kept;
  // Gives the renderer something kept for the unchanged shape before the first change, or there
  // would be nothing stale to find.
  for (int i = 0; i < 3; ++i) Paint(kept, shape, 0xFFFFFFFF, all);
  // The changes add up, each made on top of those before. Opacity goes to 0.5 and back to 1, which
  // returns to a look already painted, and near the end both brushes are off, so nothing is drawn
  // until the last change.
  const std::vector<std::function<void(TShape&)>> changes = {
      [](TShape& s) { s.fill.Gradient().Points().Add(0xFFFF0000, 0.5f); },
      [](TShape& s) { s.fill.Gradient().StopPosition().SetX(1); },
      [](TShape& s) { s.stroke.SetColor(0xFF00FF00); },
      [](TShape& s) { s.opacity = 0.5f; },
      [](TShape& s) { s.opacity = 1; },
      [](TShape& s) { s.width = 4; },
      [](TShape& s) { s.fill.Gradient().SetStyle(TGradientStyle::Radial); },
      [](TShape& s) { s.stroke.SetJoin(TStrokeJoin::Round); },
      [](TShape& s) { s.stroke.SetDash(TStrokeDash::Dot); },
      [](TShape& s) { s.stroke.SetCap(TStrokeCap::Round); },
      [](TShape& s) { s.stroke.SetDash(TStrokeDash::Custom); },
      [](TShape& s) { s.device = Translate(3, 0); },
      [](TShape& s) { s.device = Translate(3, 0.25); },
      [](TShape& s) {
        s.outline = TOutline::Box({21, 31, 120, 80}, 6, 6);
      },
      [](TShape& s) {
        // Same rectangle and radii as the change before; only the corners argument differs, so it
        // has to count when shapes are told apart.
        s.outline = TOutline::Box({21, 31, 120, 80}, 6, 6, TCorner::TopLeft);
      },
      [](TShape& s) {
        s.outline = TOutline::Ellipse({21, 31, 120, 80});
      },
      [](TShape& s) { s.fill.SetKind(TBrushKind::None); },
      [](TShape& s) { s.stroke.SetKind(TBrushKind::None); },
      [](TShape& s) {
        s.fill.SetKind(TBrushKind::Solid);
        s.stroke.SetKind(TBrushKind::Solid);
      },
  };
  for (std::size_t c = 0; c < changes.size(); ++c) {
    changes[c](shape);
    // The first paint would show pixels kept from before the change, the next two anything wrongly
    // kept after it.
    for (int i = 0; i < 3; ++i) {
      TFastRenderer fresh;
      EXPECT_EQ(Paint(kept, shape, 0xFFFFFFFF, all), Paint(fresh, shape, 0xFFFFFFFF, all))
          << "change " << c << ", paint " << i;
    }
  }
}

// Stands in for the renderer's sink: what it was handed, as text.
struct TListSink {
  // Belongs to the test and must outlive the sink. Being a pointer, it lets the const methods
  // append and copies of the sink write to the same list.
  std::vector<std::string>* calls;
  void Span(int y, int x, int count, const std::array<std::uint32_t, 2>& alpha) const {
    calls->push_back("span " + std::to_string(y) + " " + std::to_string(x) + " " +
                     std::to_string(count) + " " + std::to_string(alpha[0]) + " " +
                     std::to_string(alpha[1]));
  }
  void Mask(int y, int x, int count, const std::array<const std::uint8_t*, 2>& masks) const {
    std::string s = "mask " + std::to_string(y) + " " + std::to_string(x);
    // A null mask leaves just its bar, so a layer without coverage reads differently from one
    // whose coverage is zero.
    for (const std::uint8_t* m : masks) {
      s += " |";
      for (int i = 0; m && i < count; ++i) {
        s += ' ';
        s += std::to_string(m[i]);
      }
    }
    calls->push_back(s);
  }
};

TEST(RenderKeptShapesTest, KeptCoverageIsHandedOutAgainInsideTheAreasAlone) {
  std::vector<std::string> swept, replayed;
  TKeptCoverage entry;
  const std::uint8_t a[] = {10, 20, 30, 40, 50}, b[] = {1, 2, 3, 4, 5};
  {
    TRecordingSink<2, TListSink> recording(TListSink{&swept}, entry);
    recording.Span(3, 0, 9, {255, 0});
    recording.Mask(3, 9, 5, {a, b});
    recording.Mask(4, 2, 3, {nullptr, b});
    recording.Span(7, 4, 2, {0, 128});
    EXPECT_TRUE(recording.Finish());
  }
  // This area holds every piece, so the replay must match call for call, order and null masks
  // included.
  HandOutAgain<2>(entry, {0, 0, 100, 100}, TListSink{&replayed});
  EXPECT_EQ(replayed, swept);
  ASSERT_EQ(swept.size(), 4u);
  EXPECT_EQ(swept[1], "mask 3 9 | 10 20 30 40 50 | 1 2 3 4 5");
  EXPECT_EQ(swept[2], "mask 4 2 | | 1 2 3");
  // Rows and columns outside are left out; a piece that reaches in is handed out whole.
  replayed.clear();
  // Columns 5 to 14, rows 4 to 13. Row 3 is above; the mask on row 4 ends at column 4; the span on
  // row 7 covers columns 4 and 5 and is handed out from 4, not cut at 5.
  HandOutAgain<2>(entry, {5, 4, 10, 10}, TListSink{&replayed});
  EXPECT_EQ(replayed, (std::vector<std::string>{swept[3]}));
  replayed.clear();
  // Column 12 alone, rows 0 to 4: only the mask at columns 9 to 13 of row 3 reaches it.
  HandOutAgain<2>(entry, {12, 0, 1, 5}, TListSink{&replayed});
  EXPECT_EQ(replayed, (std::vector<std::string>{swept[1]}));
}

TEST(RenderKeptShapesTest, ASweepTooLargeToKeepIsHandedOnWholeAndNotKept) {
  std::vector<std::string> swept;
  TKeptCoverage entry;
  // Two masks of a quarter of kKeptBytes each make half of it per row, so the third row goes past
  // the limit.
  const std::vector<std::uint8_t> wide(kKeptBytes / 4, 7);
  TRecordingSink<2, TListSink> recording(TListSink{&swept}, entry);
  for (int y = 0; y < 3; ++y) recording.Mask(y, 0, int(wide.size()), {wide.data(), wide.data()});
  recording.Span(3, 0, 1, {255, 255});
  // Giving up on keeping must not lose drawing: all four calls arrive, the one after the limit
  // too.
  EXPECT_EQ(swept.size(), 4u);
  EXPECT_FALSE(recording.Finish());
  EXPECT_TRUE(entry.pieces.empty());
  EXPECT_TRUE(entry.masks.empty());
}

// A 4 x 1 image over black and over white: which pixels can be kept.
TEST(RenderKeptShapesTest, OnlyPixelsAlikeOverBothBackdropsAreKept) {
  struct TCase {
    const char* name;
    std::uint32_t overBlack[4], overWhite[4];
    bool usable;
    int runs;
  };
  // A pixel alike over both backdrops was covered opaquely, and one that still shows each backdrop
  // was not touched. Anything else is partly covered: 0x12 at half gives 0x09 over black and 0x89
  // over white, and a single such pixel makes the entry unusable. Opaque black looks untouched
  // over black, and only the white backdrop tells them apart.
  const TCase cases[] = {
      {"opaque and untouched",
       {0xFF000000, 0xFF123456, 0xFF123456, 0xFF000000},
       {0xFFFFFFFF, 0xFF123456, 0xFF123456, 0xFFFFFFFF},
       true,
       1},
      {"opaque black and white",
       {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000},
       {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       true,
       1},
      {"a pixel part way",
       {0xFF000000, 0xFF123456, 0xFF091A2B, 0xFF000000},
       {0xFFFFFFFF, 0xFF123456, 0xFF899AAB, 0xFFFFFFFF},
       false,
       0},
      {"nothing drawn",
       {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000},
       {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       false,
       0},
  };
  for (const TCase& c : cases) {
    TKeptPixels entry;
    // 16 is the length of a row in bytes: four pixels of four bytes.
    entry.Take({0, 0, 4, 1}, reinterpret_cast<const std::uint8_t*>(c.overBlack),
               reinterpret_cast<const std::uint8_t*>(c.overWhite), 16);
    EXPECT_EQ(entry.usable, c.usable) << c.name;
    EXPECT_EQ(int(entry.runs.size()), c.runs) << c.name;
    if (!c.usable) continue;
    // Copied only inside the areas.
    std::uint32_t target[4] = {1, 2, 3, 4};
    const TRectI areas[] = {{0, 0, 2, 1}};
    entry.CopyOnto(reinterpret_cast<std::uint8_t*>(target), 16, areas);
    // Pixel 0 is inside the area but is written only if the shape covered it; otherwise the target
    // keeps its 1.
    EXPECT_EQ(target[0], c.overBlack[0] == c.overWhite[0] ? c.overBlack[0] : 1u) << c.name;
    EXPECT_EQ(target[1], c.overBlack[1]) << c.name;
    // The run may go on to this pixel, but the area ends before it.
    EXPECT_EQ(target[2], 3u) << c.name;
    EXPECT_EQ(target[3], 4u) << c.name;
  }
}

TEST(RenderKeptShapesTest, TheLeastRecentlyUsedShapeMakesRoom) {
  TKeptShapes kept;
  // Find adds an entry for a key it does not hold, with one sighting, so this fills every place.
  for (std::uint8_t k = 0; k < kKeptShapes; ++k) EXPECT_EQ(kept.Find({k}).sightings, 1);
  EXPECT_EQ(kept.Find({0}).sightings, 2);   // used again: kept
  // The key must be new for this to push anything out, so kKeptShapes may not exceed 100. {0} was
  // just used, which leaves {1} as the oldest.
  kept.Find({100}).coverage.usable = true;  // takes the place of {1}
  EXPECT_EQ(kept.Find({0}).sightings, 2);
  // A count of 1 shows that {1} had been dropped with its history. Adding it again pushes out
  // another old entry, not {100}, whose coverage is still counted below.
  EXPECT_EQ(kept.Find({1}).sightings, 1);  // seen anew
  EXPECT_EQ(kept.WithCoverage(), 1u);
}

}  // namespace
}  // namespace ui::render
