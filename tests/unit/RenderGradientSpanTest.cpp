// A gradient's colours at a pixel do not depend on where the run that paints it starts: the areas
// of a partial paint cut runs where a full paint does not, and both must leave the same pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/base/Affine.h"
#include "ui/render/PixelPaint.h"
#include "ui/scene/Brush.h"

namespace ui::render {
namespace {

struct TGradientCase {
  const char* name;
  TGradientStyle style;
  TAffine device;
  TPointF start, stop;
};

TEST(RenderGradientSpanTest, ARunCutInPiecesPaintsWhatTheWholeRunPaints) {
  const TGradientCase cases[] = {
      {"linear, upright",
       TGradientStyle::Linear,
       TAffine::Scaling(1.5, 1.5),
       {0.1f, 0.2f},
       {0.9f, 0.7f}},
      // Nearly along the rows: most pieces of a run are one colour.
      {"linear, nearly vertical",
       TGradientStyle::Linear,
       TAffine::Scaling(1.5, 1.5),
       {0.5f, 0},
       {0.53f, 1}},
      {"linear, turned",
       TGradientStyle::Linear,
       {0.83, 0.55, -0.55, 0.83, 37.25, -3.5},
       {0.1f, 0.2f},
       {0.9f, 0.7f}},
      {"radial, turned and sheared",
       TGradientStyle::Radial,
       {1.2, 0.4, 0.3, 0.9, 11.5, 7.25},
       {0.1f, 0.2f},
       {0.9f, 0.7f}},
  };
  constexpr int kWidth = 300;
  // Mask reads up to three bytes past the pixels it lays.
  std::vector<std::uint8_t> coverage(kWidth + 3);
  for (int i = 0; i < kWidth; ++i) coverage[std::size_t(i)] = std::uint8_t(i * 37 % 256);
  for (const TGradientCase& c : cases) {
    TBrush brush(TBrushKind::Gradient, 0);
    TGradient& g = brush.Gradient();
    g.SetStyle(c.style);
    g.Points().Clear();
    g.Points().Add(0xFF102030, 0);
    g.Points().Add(0xC0F0A000, 0.4f);
    g.Points().Add(0xFF30E0FF, 1);
    g.StartPosition().SetPoint(c.start);
    g.StopPosition().SetPoint(c.stop);
    const TPixelPaint paint(brush, {3, 5, 163, 95}, 0.9f, c.device);
    for (int y = 0; y < 120; ++y)
      for (bool masked : {false, true}) {
        auto paintRun = [&](std::vector<std::uint32_t>& row, int x, int count) {
          if (masked)
            paint.Mask(row.data(), x, y, count, coverage.data() + x);
          else
            paint.Span(row.data(), x, y, count, 200);
        };
        std::vector<std::uint32_t> whole(kWidth, 0xFF808080);
        paintRun(whole, 1, kWidth - 1);
        for (int cut = 2; cut < kWidth; ++cut) {
          SCOPED_TRACE(::testing::Message() << c.name << (masked ? ", masked" : ", one coverage")
                                            << ", row " << y << ", cut at " << cut);
          std::vector<std::uint32_t> pieces(kWidth, 0xFF808080);
          paintRun(pieces, 1, cut - 1);
          paintRun(pieces, cut, kWidth - cut);
          const auto at = std::mismatch(pieces.begin(), pieces.end(), whole.begin()).first;
          ASSERT_EQ(at - pieces.begin(), kWidth) << "the first pixel that differs";
        }
      }
  }
}

}  // namespace
}  // namespace ui::render
