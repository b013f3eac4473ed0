// Radial gradients in the fast renderer: against the Cairo reference (within the tolerances of
// ExpectAgree, RenderPixels.h) on boxes and circles, filled and stroked, under turns and uneven
// scaling, laid out on the outline or elsewhere; and from first principles: the parameter is the
// distance from the layout's middle in units where the layout is the unit square, over a half.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "RenderPixels.h"
#include "ui/render/Renderer.h"

namespace ui::test {
namespace {

using render::TRendererKind;

constexpr int kSize = 160;

TBrush Radial(std::initializer_list<std::pair<TAlphaColor, float>> points) {
  TBrush brush(TBrushKind::Gradient, 0);
  TGradient& g = brush.Gradient();
  g.SetStyle(TGradientStyle::Radial);
  g.Points().Clear();
  for (const auto& [color, offset] : points) g.Points().Add(color, offset);
  return brush;
}

TStrokeBrush RadialPen(const TBrush& like) {
  TStrokeBrush pen(TBrushKind::Gradient, 0);
  pen.Gradient().SetStyle(TGradientStyle::Radial);
  pen.Gradient().Points().Clear();
  for (std::size_t i = 0; i < like.Gradient().Points().Count(); ++i)
    pen.Gradient().Points().Add(like.Gradient().Points().Point(i).Color(),
                                like.Gradient().Points().Point(i).Offset());
  return pen;
}

// A shape painted on the background by a renderer of `kind`: its fill, its stroke, or both.
TPicture Painted(TRendererKind kind, const TOutline& outline, const TBrush* fill,
                 const TStrokeBrush* stroke, const TRectF& layout, float opacity,
                 const TAffine& device) {
  const TImage image(kSize, kSize);
  const std::unique_ptr<render::TRenderer> renderer = render::MakeRenderer(kind);
  const render::TRectI all{0, 0, kSize, kSize};
  renderer->Begin(image.View(), {&all, 1});
  renderer->Clear(kBackground);
  renderer->FillAndStroke(outline, fill, stroke, 8, layout, opacity, device);
  renderer->End();
  return Pixels(image.View());
}

TEST(RenderRadialTest, RadialGradientsAgreeWithTheReference) {
  const TRectF box{-50, -30, 50, 30};
  struct TShape {
    const char* name;
    TOutline outline;
  };
  const TShape shapes[] = {
      {"box", TOutline::Box(box)},
      {"circle", TOutline::Ellipse({-40, -40, 40, 40})},
      {"rounded box", TOutline::Box(box, 10, 10)},
  };
  struct TPoints {
    const char* name;
    TBrush brush;
  };
  const TPoints gradients[] = {
      {"two points", Radial({{0xFF0000FF, 0}, {0xFFFFFF00, 1}})},
      {"three points, one translucent",
       Radial({{0xFFE40505, 0.1f}, {0x8000C000, 0.4f}, {0xFF2020FF, 0.9f}})},
  };
  const double degree = std::numbers::pi / 180;
  const TAffine middle = TAffine::Translation(kSize / 2, kSize / 2);
  const TAffine transforms[] = {
      middle,
      TAffine::Rotation(33 * degree).Then(middle),
      TAffine::Scaling(1.4, 0.7).Then(TAffine::Rotation(20 * degree)).Then(middle),
  };
  for (const TShape& shape : shapes)
    for (const TPoints& points : gradients)
      for (std::size_t t = 0; t < std::size(transforms); ++t)
        // On the outline, and on a smaller layout off its middle: the gradient is centred in the
        // layout and keeps its last colour beyond it.
        for (const TRectF& layout : {shape.outline.Rect(), TRectF{-20, -40, 30, 5}}) {
          const TStrokeBrush pen = RadialPen(points.brush);
          SCOPED_TRACE(::testing::Message() << shape.name << ", " << points.name << ", transform "
                                            << t << ", layout " << layout.Left);
          for (int what = 0; what < 3; ++what) {
            const TBrush* fill = what != 1 ? &points.brush : nullptr;
            const TStrokeBrush* stroke = what != 0 ? &pen : nullptr;
            const float opacity = what == 2 ? 0.7f : 1;
            ExpectAgree(Painted(TRendererKind::Cairo, shape.outline, fill, stroke, layout, opacity,
                                transforms[t]),
                        Painted(TRendererKind::Fast, shape.outline, fill, stroke, layout, opacity,
                                transforms[t]),
                        what == 2 ? 2 : 1);
          }
          if (HasFailure()) return;
        }
}

TEST(RenderRadialTest, ALayoutOfNoWidthOrHeightPaintsNothing) {
  const TBrush brush = Radial({{0xFF0000FF, 0}, {0xFFFFFF00, 1}});
  const TOutline outline = TOutline::Box({-40, -40, 40, 40});
  const TAffine device = TAffine::Translation(80, 80);
  for (const TRectF& layout : {TRectF{-40, -40, -40, 40}, TRectF{-40, 0, 40, 0}})
    for (TRendererKind kind : {TRendererKind::Cairo, TRendererKind::Fast}) {
      const TPicture picture = Painted(kind, outline, &brush, nullptr, layout, 1, device);
      EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                              [](std::uint32_t p) { return p == kBackground; }))
          << (kind == TRendererKind::Fast ? "fast" : "reference") << ", layout " << layout.Left
          << ", " << layout.Top << ", " << layout.Right << ", " << layout.Bottom;
    }
}

TEST(RenderRadialTest, TheParameterIsTheDistanceFromTheLayoutsMiddle) {
  const std::uint32_t from = 0xFF0000FF, to = 0xFFFFFF00;
  const TBrush brush = Radial({{from, 0}, {to, 1}});
  // A layout 100 by 50 local units, halved along x and doubled along y on the device, then turned
  // a quarter.
  const TRectF layout{0, 0, 100, 50};
  const TAffine device = TAffine::Scaling(0.5, 2)
                             .Then(TAffine::Rotation(std::numbers::pi / 2))
                             .Then(TAffine::Translation(130, 5));
  const TPicture picture =
      Painted(TRendererKind::Fast, TOutline::Box(layout), &brush, nullptr, layout, 1, device);
  const TAffine toLocal = *device.Inverse();
  TMismatches mismatches;
  for (int y = 2; y < kSize - 2; y += 3)
    for (int x = 2; x < kSize - 2; x += 3) {
      const double px = x + 0.5, py = y + 0.5;
      const double lx = toLocal.MapX(px, py), ly = toLocal.MapY(px, py);
      // Well inside the box only: its edges are anti-aliased.
      if (lx < 2 || lx > 98 || ly < 1 || ly > 49) continue;
      const double u = std::min(1.0, std::hypot(lx / 100 - 0.5, ly / 50 - 0.5) / 0.5);
      const TRgb a = Rgb(from), b = Rgb(to);
      const TRgb expected{a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u};
      mismatches.Check(PixelNear(picture.At(x, y), expected, 1.5), "radial", x, y);
    }
}

}  // namespace
}  // namespace ui::test
