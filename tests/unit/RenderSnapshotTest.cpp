// Controls kept as pixels: copying them gives byte for byte what drawing them would, they are kept
// only while nothing about them changes, and never when an edge lets the backdrop show through.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "RenderScene.h"
#include "ui/render/DeviceMatrix.h"
#include "ui/render/FormPainter.h"
#include "ui/render/ShapePainter.h"
#include "ui/render/ShapeSnapshot.h"

namespace ui::test {
namespace {

// An image with a backdrop of many colours, so that a pixel left alone or blended shows.
class TImage {
 public:
  explicit TImage(cairo_format_t format) : format_(format) {
    surface_ = cairo_image_surface_create(format, kWidth, kHeight);
    cairo_surface_flush(surface_);
    std::uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t pixel = 0xFF000000u | std::uint32_t((x * 7) & 0xFF) << 16 |
                                    std::uint32_t((y * 5) & 0xFF) << 8 |
                                    std::uint32_t((x + y) & 0xFF);
        std::memcpy(data + y * stride + 4 * x, &pixel, 4);
      }
    cairo_surface_mark_dirty(surface_);
  }
  ~TImage() { cairo_surface_destroy(surface_); }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  cairo_surface_t* Surface() const { return surface_; }

  render::TPixelTarget Target(std::span<const render::TRectI> clip) const {
    cairo_surface_flush(surface_);
    return {cairo_image_surface_get_data(surface_),
            cairo_image_surface_get_stride(surface_),
            kWidth,
            kHeight,
            format_ == CAIRO_FORMAT_ARGB32,
            clip};
  }

  // The first pixel that differs from `other`'s, as "x,y", or "" when none does.
  std::string FirstDifference(const TImage& other) const {
    cairo_surface_flush(surface_);
    cairo_surface_flush(other.surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const std::uint8_t* a = cairo_image_surface_get_data(surface_);
    const std::uint8_t* b = cairo_image_surface_get_data(other.surface_);
    for (int y = 0; y < kHeight; ++y)
      if (std::memcmp(a + y * stride, b + y * stride, 4 * kWidth) != 0)
        for (int x = 0; x < kWidth; ++x)
          if (std::memcmp(a + y * stride + 4 * x, b + y * stride + 4 * x, 4) != 0)
            return std::to_string(x) + "," + std::to_string(y);
    return "";
  }

  static constexpr int kWidth = 320, kHeight = 260;

 private:
  cairo_format_t format_;
  cairo_surface_t* surface_;
};

// What drawing `shape` with Cairo onto `image` inside `clip` gives.
void DrawWithCairo(const TImage& image, const TShape& shape, const cairo_matrix_t& device,
                   float opacity, const render::TRectI& clip) {
  cairo_t* cr = cairo_create(image.Surface());
  cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
  cairo_clip(cr);
  cairo_set_matrix(cr, &device);
  render::PaintShape(cr, shape, opacity);
  cairo_destroy(cr);
}

struct TSnapshotCall {
  TImage& image;
  const TShape& shape;
  cairo_matrix_t device;
  float opacity;
  render::TRectI clip;

  bool operator()() const {
    const render::TRectI clips[] = {clip};
    const render::TRectI bounds = render::SnapOutward(shape.UpdateRect(), 1, 640, 480);
    const bool copied = render::PaintFromSnapshot(
        image.Target(clips), cairo_image_surface_get_format(image.Surface()), shape, device,
        opacity, bounds, [&](cairo_t* cr) { render::PaintShape(cr, shape, opacity); });
    cairo_surface_mark_dirty(image.Surface());
    return copied;
  }
};

cairo_matrix_t DeviceOf(const TControl& control) {
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  return *render::DeviceMatrix(control.AbsoluteMatrix(), 1, identity);
}

TEST(RenderSnapshotTest, AGradientRectangleIsCopiedFromItsSecondPaintOnExactlyAsDrawn) {
  struct Case {
    const char* name;
    cairo_format_t format;
    render::TRectI clip;
  };
  const Case cases[] = {
      {"alpha, whole", CAIRO_FORMAT_ARGB32, {0, 0, 320, 260}},
      {"no alpha, whole", CAIRO_FORMAT_RGB24, {0, 0, 320, 260}},
      {"alpha, a corner of it", CAIRO_FORMAT_ARGB32, {100, 150, 40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRenderScene scene;
    const TRectangle& shape = *scene.rectangle1;
    TImage copied(c.format), drawn(c.format);
    const TSnapshotCall call{copied, shape, DeviceOf(shape), 1, c.clip};

    EXPECT_FALSE(call()) << "first seen: the caller draws it";
    EXPECT_TRUE(call());
    DrawWithCairo(drawn, shape, call.device, call.opacity, c.clip);
    EXPECT_EQ(copied.FirstDifference(drawn), "");
    EXPECT_TRUE(call()) << "kept for the paints that follow";
  }
}

TEST(RenderSnapshotTest, AnyChangeOfTheControlOrHowItIsDrawnDropsWhatWasKept) {
  TRenderScene scene;
  TRectangle& shape = *scene.rectangle1;
  TImage image(CAIRO_FORMAT_ARGB32);
  const render::TRectI all{0, 0, TImage::kWidth, TImage::kHeight};
  TSnapshotCall call{image, shape, DeviceOf(shape), 1, all};
  ASSERT_FALSE(call());
  ASSERT_TRUE(call());

  shape.Stroke().Gradient().Points().Add(0xFF000000, 0.5f);
  EXPECT_FALSE(call()) << "a gradient point added";
  EXPECT_TRUE(call());

  cairo_matrix_translate(&call.device, 1, 0);
  EXPECT_FALSE(call()) << "another place";
  EXPECT_TRUE(call());

  // Half transparent, the stroke's inner edge lays a second colour over the fill's part way: not
  // kept.
  call.opacity = 0.5f;
  EXPECT_FALSE(call()) << "another opacity";
  EXPECT_FALSE(call());
}

TEST(RenderSnapshotTest, AControlThatLetsTheBackdropThroughAnywhereIsAlwaysDrawn) {
  struct Case {
    const char* name;
    void (*change)(TRectangle&);
    float opacity;
  };
  const Case cases[] = {
      {"turned: edges across pixels", [](TRectangle& r) { r.SetRotationAngle(30); }, 1},
      {"off the pixel grid",
       [](TRectangle& r) {
         r.Stroke().SetKind(TBrushKind::None);
         r.Position().SetPoint({112.5f, 160.25f});
       },
       1},
      {"translucent", [](TRectangle&) {}, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRenderScene scene;
    TRectangle& shape = *scene.rectangle1;
    c.change(shape);
    TImage copied(CAIRO_FORMAT_ARGB32), untouched(CAIRO_FORMAT_ARGB32);
    const render::TRectI all{0, 0, TImage::kWidth, TImage::kHeight};
    const TSnapshotCall call{copied, shape, DeviceOf(shape), c.opacity, all};
    EXPECT_FALSE(call());
    EXPECT_FALSE(call());
    EXPECT_FALSE(call());
    EXPECT_EQ(copied.FirstDifference(untouched), "") << "nothing was copied";
  }
}

// The painter's own paths (solid shapes, the background, controls kept as pixels) against a paint
// from scratch: a circle growing, fading and changing colour over the gradient rectangle for a few
// steps must leave the same pixels as painting its last step afresh.
TEST(RenderSnapshotTest, StepsOfTheCircleOverTheGradientEndAsAFreshPaintOfTheLastStep) {
  auto step = [](TRenderScene& scene, int i) {
    const float s = 1.0f + 0.37f * float(i);
    scene.circle1->Scale().SetPoint({s, s});
    scene.circle1->SetOpacity(1.0f - 0.11f * float(i));
    scene.circle1->Fill().SetColor(0xFF0000FF + 0x002A2A00u * std::uint32_t(i));
  };
  // The window's pixels after painting the scene at rest and then each step up to `last` or,
  // `fresh`, after one paint of the last step and nothing before.
  auto paint = [&](float scale, int last, bool fresh) {
    TRenderScene scene(scale);
    if (fresh) step(scene, last);
    scene.Paint();
    for (int i = 1; !fresh && i <= last; ++i) {
      step(scene, i);
      scene.Paint();
    }
    if (!fresh) {
      EXPECT_NE(scene.rectangle1->PaintMemo(), nullptr);
    }
    return scene.SurfaceBytes();
  };
  for (const float scale : {1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "display scale " << scale);
    const std::vector<std::uint8_t> stepped = paint(scale, 4, false);
    const std::vector<std::uint8_t> fresh = paint(scale, 4, true);
    ASSERT_EQ(stepped.size(), fresh.size());
    const auto differs = std::mismatch(stepped.begin(), stepped.end(), fresh.begin());
    EXPECT_EQ(differs.first, stepped.end())
        << "first difference at byte " << (differs.first - stepped.begin());
  }
}

}  // namespace
}  // namespace ui::test
