// The fast renderer's kept pixels: a shape painted again and again, over backdrops that change
// and through areas that change, gives each time the pixels a renderer that never saw it gives;
// only shapes that cover every pixel they touch wholly and opaquely are kept, and a change to
// anything they are drawn with draws them anew.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "ui/render/FastRenderer.h"
#include "ui/render/ShapeCache.h"

namespace ui::render {
namespace {

// Checks kept pixels at two levels. The renderer tests describe a drawing as a TShape, paint it
// through Paint with a long-lived renderer and with one made for that single paint, and compare
// the two images pixel for pixel. The other tests call TShapeCache directly with hand-made pixels
// and keys, to pin down which pixels are taken, where they are copied and which entry gives way.
// What carries over between paints is the state of the long-lived renderer, so the number and
// order of paints matter.
constexpr int kWidth = 160, kHeight = 120;

struct TShape {
  const char* name = "";
  TOutline outline;
  TBrush fill{TBrushKind::Solid, 0xFF000000};
  TStrokeBrush stroke{TBrushKind::Solid, 0xFF000000};
  float width = 2;
  float opacity = 1;
  cairo_matrix_t device{1, 0, 0, 1, 0, 0};
};

// Clears the points first, so that the brush ends with exactly two, at offsets 0 and 1, whatever
// its gradient held before.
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

cairo_matrix_t Translate(double x, double y) {
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, x, y);
  return m;
}

// Paints `shape` onto a `kWidth` x `kHeight` image that holds `backdrop`, inside `areas`.
std::vector<std::uint32_t> Paint(TRenderer& renderer, const TShape& shape, std::uint32_t backdrop,
                                 std::span<const TRectI> areas) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_surface_flush(surface);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  // Cairo gives the stride in bytes; dividing by 4 turns it into a step in 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) data[y * stride + x] = backdrop;
  // The backdrop was written behind cairo's back, so cairo has to be told before it draws on the
  // surface.
  cairo_surface_mark_dirty(surface);
  cairo_t* cr = cairo_create(surface);
  renderer.Begin(cr, areas);
  renderer.FillAndStroke(shape.outline, &shape.fill, &shape.stroke, shape.width,
                         shape.outline.Rect(), shape.opacity, shape.device);
  renderer.End();
  cairo_destroy(cr);
  // Pending drawing must reach memory before the pixels are read, and they are copied out before
  // the surface that owns `data` is destroyed. Copying row by row leaves out any stride padding,
  // so two results compare as plain vectors.
  cairo_surface_flush(surface);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    pixels.insert(pixels.end(), data + y * stride, data + y * stride + kWidth);
  cairo_surface_destroy(surface);
  return pixels;
}

TEST(RenderShapeCacheTest, RepeatedPaintsGiveTheFreshRenderersPixels) {
  std::vector<std::unique_ptr<TShape>> shapes;
  // Kept: every touched pixel wholly covered by an opaque colour.
  shapes.push_back(GradientBox("gradient box on whole pixels", {21, 31, 120, 80}));
  SetGradient(shapes.back()->stroke, 0xFFE40505, 0xFFFBF836);
  shapes.push_back(GradientBox("solid box on whole pixels", {10, 10, 50, 40}));
  shapes.back()->fill.SetKind(TBrushKind::Solid);
  shapes.back()->fill.SetColor(0xFF336699);
  // A shift by whole pixels keeps the edges on pixel borders: the 2 wide stroke around x = 10
  // spans 9 to 11, and 29 to 31 once moved.
  shapes.back()->device = Translate(20, 5);
  // Drawn every time: edges part way across pixels, or translucent.
  shapes.push_back(GradientBox("gradient box between pixels", {21.5f, 31.25f, 120, 80}));
  SetGradient(shapes.back()->stroke, 0xFFE40505, 0xFFFBF836);
  shapes.push_back(GradientBox("translucent box", {21, 31, 120, 80}));
  shapes.back()->opacity = 0.5f;
  shapes.push_back(GradientBox("circle", {20, 20, 100, 100}));
  shapes.back()->outline = TOutline::Ellipse({20, 20, 100, 100});
  shapes.back()->width = 3;
  // Paint i uses area set i and backdrop i. Set 1 ends at y = 60 while the first box reaches y =
  // 81, so a copy holding only what that paint showed would fail in the later, larger areas.
  const std::vector<TRectI> areaSets[] = {
      {{0, 0, kWidth, kHeight}},
      {{0, 0, 70, 60}},
      {{30, 20, 40, 90}, {100, 0, 60, 50}},
      {{0, 0, kWidth, kHeight}},
  };
  // The backdrop differs in each paint, so a kept pixel that had taken in some of an earlier one
  // would show up as a mismatch.
  const std::uint32_t backdrops[] = {0xFFFFFFFF, 0xFF000000, 0xFF808080, 0xFF102030};
  TFastRenderer kept;
  for (const auto& owned : shapes) {
    const TShape& shape = *owned;
    // Each paint once more: seen, taken, then copied.
    for (int i = 0; i < 4; ++i) {
      TFastRenderer fresh;
      const auto& areas = areaSets[i];
      EXPECT_EQ(Paint(kept, shape, backdrops[i], areas), Paint(fresh, shape, backdrops[i], areas))
          << shape.name << ", paint " << i;
    }
  }
}

TEST(RenderShapeCacheTest, AShapeDrawnDifferentlyIsDrawnAnew) {
  const std::unique_ptr<TShape> owned = GradientBox("box", {21, 31, 120, 80});
  TShape& shape = *owned;
  const TRectI all[] = {{0, 0, kWidth, kHeight}};
  TFastRenderer kept;
  // Three paints let the renderer see, take and copy the box before the first change, so there is
  // an old copy that could wrongly be reused.
  for (int i = 0; i < 3; ++i) Paint(kept, shape, 0xFFFFFFFF, all);
  const std::vector<std::function<void(TShape&)>> changes = {
      [](TShape& s) { s.fill.Gradient().Points().Add(0xFFFF0000, 0.5f); },
      [](TShape& s) { s.fill.Gradient().StopPosition().SetX(1); },
      [](TShape& s) { s.stroke.SetColor(0xFF00FF00); },
      [](TShape& s) { s.width = 4; },
      [](TShape& s) { s.device = Translate(3, 0); },
      [](TShape& s) {
        s.outline = TOutline::Box({21, 31, 120, 80}, 6, 6);
      },
  };
  // The changes pile up on the same shape: the wider stroke, for example, is painted with the
  // gradient and stroke colour already altered. Three paints after each one also cover the keeping
  // of the changed shape.
  for (std::size_t c = 0; c < changes.size(); ++c) {
    changes[c](shape);
    for (int i = 0; i < 3; ++i) {
      TFastRenderer fresh;
      EXPECT_EQ(Paint(kept, shape, 0xFFFFFFFF, all), Paint(fresh, shape, 0xFFFFFFFF, all))
          << "change " << c << ", paint " << i;
    }
  }
}

// A 4 x 1 image over black and over white: which pixels can be kept.
TEST(RenderShapeCacheTest, OnlyPixelsAlikeOverBothBackdropsAreKept) {
  struct TCase {
    const char* name;
    std::uint32_t overBlack[4], overWhite[4];
    bool usable;
    int runs;
  };
  // A pixel drawn opaquely is equal in both images, and an untouched one shows black in one and
  // white in the other. A half-covered 0xFF123456 gives 0xFF091A2B and 0xFF899AAB, which is
  // neither, and that single pixel makes the whole entry unusable. Neighbouring kept pixels form
  // one run.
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
    TShapeCache cache;
    bool fresh = false;
    TShapeCache::TEntry& entry = cache.Find({1, 2, 3}, fresh);
    EXPECT_TRUE(fresh);
    // The 16 is the stride in bytes: 4 pixels of 4 bytes.
    TShapeCache::Take(entry, {0, 0, 4, 1}, reinterpret_cast<const std::uint8_t*>(c.overBlack),
                      reinterpret_cast<const std::uint8_t*>(c.overWhite), 16);
    EXPECT_EQ(entry.usable, c.usable) << c.name;
    EXPECT_EQ(int(entry.runs.size()), c.runs) << c.name;
    if (!c.usable) continue;
    // Copied only inside the areas.
    std::uint32_t target[4] = {1, 2, 3, 4};
    const TRectI areas[] = {{0, 0, 2, 1}};
    TShapeCache::CopyOnto(entry, reinterpret_cast<std::uint8_t*>(target), 16, areas);
    // Pixel 0 is untouched in the first case, so the target keeps its 1; in the second it is
    // opaque black and is copied.
    EXPECT_EQ(target[0], c.overBlack[0] == c.overWhite[0] ? c.overBlack[0] : 1u) << c.name;
    EXPECT_EQ(target[1], c.overBlack[1]) << c.name;
    // In the first case pixel 2 is kept too, but it lies outside the area, which ends after pixel
    // 1.
    EXPECT_EQ(target[2], 3u) << c.name;
    EXPECT_EQ(target[3], 4u) << c.name;
  }
}

TEST(RenderShapeCacheTest, TheLeastRecentlyUsedShapeMakesRoom) {
  TShapeCache cache;
  bool fresh = false;
  // Fills every place with keys {0} to {kShapes - 1}, oldest first. Key {100} must not be among
  // them, so this test needs kShapes to be at most 100.
  for (std::uint8_t k = 0; k < TShapeCache::kShapes; ++k) cache.Find({k}, fresh);
  cache.Find({0}, fresh);  // used again: kept
  EXPECT_FALSE(fresh);
  cache.Find({100}, fresh);  // takes the place of {1}
  EXPECT_TRUE(fresh);
  cache.Find({0}, fresh);
  EXPECT_FALSE(fresh);
  // A lookup that misses takes a place itself, so {1} is asked for last, after {0} has been seen
  // to survive.
  cache.Find({1}, fresh);
  EXPECT_TRUE(fresh);
}

}  // namespace
}  // namespace ui::render
