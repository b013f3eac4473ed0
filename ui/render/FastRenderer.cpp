/*
 * Draws outlines into a 32-bit image between Begin, which sets the target and the areas to redraw,
 * and End, which lets go of the target. Each shape becomes one or two layers, a paint with its
 * line segments, and a key made from its geometry finds what earlier paints left behind for it.
 * Depending on that entry, the pixels are copied, the coverage is laid on again or the rasterizer
 * sweeps anew. Taking pixels runs the same drawing code on two private images by swapping the
 * target fields for a while, so those fields must be right before anything draws.
 */
#include "ui/render/FastRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "ui/render/PaintingSink.h"
#include "ui/render/PixelRuns.h"

// Sweep assigns its array of taken layers straight to the kept entry's, which needs both to have
// the same length.
static_assert(ui::render::TKeptCoverage::kMaxLayers == ui::render::TRasterizer::kMaxLayers);

namespace ui::render {

namespace {

// The box around `reach` (when there is one) and `b`.
TSegmentBounds Joined(const std::optional<TSegmentBounds>& reach, const TSegmentBounds& b) {
  // The first box is taken as it is; joining it to an empty box at the origin would stretch the
  // reach to 0,0.
  if (!reach) return b;
  return {std::min(reach->left, b.left), std::min(reach->top, b.top),
          std::max(reach->right, b.right), std::max(reach->bottom, b.bottom)};
}

}  // namespace

void TFastRenderer::Begin(const TImageView& target, std::span<const TRectI> areas) {
  pixels_ = target.pixels;
  width_ = target.width;
  height_ = target.height;
  stride_ = target.stride;
  areas_ = DisjointWithin(areas, width_, height_);
  bounds_ = {};
  for (const TRectI& a : areas_) {
    // Zero width stands for no area so far. Areas spanning x 10 to 15 and 30 to 40 then give x 10
    // and width 30.
    if (bounds_.width == 0) {
      bounds_ = a;
      continue;
    }
    const int l = std::min(bounds_.x, a.x), t = std::min(bounds_.y, a.y);
    const int r = std::max(bounds_.x + bounds_.width, a.x + a.width);
    const int b = std::max(bounds_.y + bounds_.height, a.y + a.height);
    bounds_ = {l, t, r - l, b - t};
  }
}

void TFastRenderer::Clear(TAlphaColor color) {
  // The colour's own alpha is replaced by 255, so 0x80112233 is written as 0xFF112233.
  const std::uint32_t pixel = 0xFF000000u | (color & 0xFFFFFFu);
  for (const TRectI& a : areas_)
    for (int y = a.y; y < a.y + a.height; ++y)
      FillRun(pixels_ + std::ptrdiff_t(y) * stride_ + 4 * std::ptrdiff_t(a.x), std::size_t(a.width),
              pixel);
}

void TFastRenderer::FillAndStroke(const TOutline& outline, const TBrush* fill,
                                  const TStrokeBrush* stroke, float width, const TRectF& layout,
                                  float opacity, const TAffine& device) {
  CheckOutlineKind(outline);
  if (areas_.empty()) return;
  // The layers hold pointers into these two, so they must stay alive and in place until the
  // drawing below is done.
  std::optional<TPixelPaint> paints[2];
  if (fill) paints[0].emplace(*fill, layout, opacity, device);
  if (stroke) paints[1].emplace(*stroke, layout, opacity, device);
  TShapeLayers shape;
  shape.filled = paints[0] && paints[0]->Paints();
  shape.stroked = paints[1] && paints[1]->Paints();
  if (shape.filled) shape.layers[shape.count++].paint = &*paints[0];
  if (shape.stroked) shape.layers[shape.count++].paint = &*paints[1];
  if (shape.count == 0) return;
  // A stroke that paints nothing is treated as no stroke, so its pen does not enter the key.
  const TStrokeBrush* pen = shape.stroked ? stroke : nullptr;
  shapeKey_ =
      ShapeKey(outline, shape.filled, pen, width, device, width_, height_, std::move(shapeKey_));
  TKeptShape& kept = kept_.Find(shapeKey_);
  if (CoversOpaquely(fill, stroke, opacity)) {
    paintKey_ = PaintKey(fill, stroke, layout, opacity, std::move(paintKey_));
    kept.SeenIn(paintKey_);
    // TakePixels sets the taken flag even when it gives up, so a failed attempt is not repeated
    // while the flag stands. When it succeeds, the line below already copies from the result.
    if (kept.paintSightings == 2 && !kept.pixels.taken)
      TakePixels(kept, shape, outline, pen, width, device);
    if (kept.pixels.usable) return kept.pixels.CopyOnto(pixels_, stride_, areas_);
  }
  LayOnOrSweep(kept, shape, outline, pen, width, device);
}

void TFastRenderer::MakeRegions(TShapeLayers& shape, const TOutline& outline,
                                const TStrokeBrush* stroke, float width, const TAffine& device) {
  // Clearing keeps each vector's room for the next shape, but ends the use of spans made from the
  // previous one.
  for (std::vector<TSegment>& s : segments_) s.clear();
  if (shape.filled) AppendFillRegion(outline, device, segments_[0]);
  if (shape.stroked) AppendStrokeRegion(outline, TPen::Of(*stroke, width), device, segments_[1]);
  if (shape.filled) shape.layers[0].segments = segments_[0];
  // The stroke is always the last layer: index 1 after a fill, index 0 when it is alone.
  if (shape.stroked) shape.layers[shape.count - 1].segments = segments_[1];
}

void TFastRenderer::LayOnOrSweep(TKeptShape& kept, TShapeLayers& shape, const TOutline& outline,
                                 const TStrokeBrush* stroke, float width, const TAffine& device) {
  // Kept coverage needs only the paints, so this way returns before any segments are built.
  if (kept.coverage.usable) return LayOnKeptCoverage(kept.coverage, shape);
  MakeRegions(shape, outline, stroke, width, device);
  // Seen once, swept; seen again alike, swept and kept.
  Sweep(shape, kept.sightings >= 2 && !kept.coverage.taken ? &kept.coverage : nullptr);
}

void TFastRenderer::LayOnKeptCoverage(const TKeptCoverage& coverage, const TShapeLayers& shape) {
  // Goes from the sweep's layer number to the shape's. If the fill had no segments, the sweep took
  // only the stroke, layers[0] is 1, and the stroke's paint is used.
  auto paintOf = [&](int i) { return shape.layers[coverage.layers[std::size_t(i)]].paint; };
  if (coverage.layerCount == 1)
    return HandOutAgain<1>(coverage, bounds_,
                           TPaintingSink<1>{pixels_, stride_, areas_, {paintOf(0)}});
  if (coverage.layerCount == 2)
    HandOutAgain<2>(coverage, bounds_,
                    TPaintingSink<2>{pixels_, stride_, areas_, {paintOf(0), paintOf(1)}});
}

void TFastRenderer::Sweep(const TShapeLayers& shape, TKeptCoverage* keep) {
  // Marked taken but not usable before any return, so that a recording that turns out too large is
  // not tried again at each paint.
  if (keep) {
    keep->taken = true;
    keep->usable = false;
    keep->layerCount = 0;
    keep->pieces.clear();
    keep->masks.clear();
  }
  if (areas_.empty()) return;
  const std::span<const TLayer> given(shape.layers, std::size_t(shape.count));
  // Layers that paint something, and the box around them.
  TLayer layers[TRasterizer::kMaxLayers];
  int count = 0;
  std::array<int, TRasterizer::kMaxLayers> taken{};
  std::optional<TSegmentBounds> reach;
  for (std::size_t i = 0; i < given.size() && count < TRasterizer::kMaxLayers; ++i) {
    const TLayer& layer = given[i];
    if (!layer.paint->Paints() || layer.segments.empty()) continue;
    const std::optional<TSegmentBounds> b = BoundsOf(layer.segments);
    if (!b) continue;
    reach = Joined(reach, *b);
    // Remembers the place in the shape, since skipped layers make the two numberings differ.
    taken[std::size_t(count)] = int(i);
    layers[count++] = layer;
  }
  // A shape of nothing to sweep is kept as nothing.
  auto keepNothing = [&] {
    // With usable set and a layer count of 0, LayOnKeptCoverage later takes neither branch and
    // draws nothing, without building the regions again.
    if (keep) keep->usable = true;
  };
  if (count == 0) return keepNothing();
  // The whole reach within the image, whatever the areas: what is handed out does not depend on
  // them, so that it may be kept.
  // Clamped on both sides before the conversion: a shape can lie wholly beyond the image, as far
  // as a float reaches.
  auto pixel = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
  // Rounded outward to whole pixels: a reach from 2.3 to 5.1 gives x0 = 2 and x1 = 6, which are
  // columns 2 to 5.
  const int x0 = std::max(0, pixel(std::floor(reach->left)));
  const int y0 = std::max(0, pixel(std::floor(reach->top)));
  const int x1 = std::min(width_, pixel(std::ceil(reach->right)));
  const int y1 = std::min(height_, pixel(std::ceil(reach->bottom)));
  // This also catches shapes beyond the image: one starting at 150 in an image 100 wide has x0 =
  // 150 and x1 = 100.
  if (x1 <= x0 || y1 <= y0) return keepNothing();
  std::size_t lines = 0;
  for (int l = 0; l < count; ++l) lines += layers[l].segments.size();
  // The box and the total number of lines over all layers are given first, then each layer's
  // lines, then the sweep.
  rasterizer_.Begin(x0, y0, x1, y1, count, lines);
  for (int l = 0; l < count; ++l) rasterizer_.AddLines(layers[l].segments, l);
  auto sweep = [&]<int kLayers>(const TPaintingSink<kLayers>& sink) {
    if (!keep) return rasterizer_.Sweep<kLayers>(sink);
    // The recording sink passes everything on to the painting sink, so the target is painted in
    // the same sweep that fills the entry.
    TRecordingSink<kLayers, TPaintingSink<kLayers>> recording(sink, *keep);
    rasterizer_.Sweep<kLayers>(recording);
    keep->usable = recording.Finish();
    keep->layers = taken;
    keep->layerCount = kLayers;
  };
  // True only when a single area holds the whole box; two adjoining areas that cover it together
  // do not count.
  const bool within = std::any_of(areas_.begin(), areas_.end(), [&](const TRectI& a) {
    return a.x <= x0 && a.y <= y0 && a.x + a.width >= x1 && a.y + a.height >= y1;
  });
  if (count == 1) {
    sweep(TPaintingSink<1>{pixels_, stride_, areas_, {layers[0].paint}, within});
  } else {
    sweep(TPaintingSink<2>{pixels_, stride_, areas_, {layers[0].paint, layers[1].paint}, within});
  }
}

// A missing brush does not stand in the way, and an opacity that is not a number fails the
// comparison and gives false.
bool TFastRenderer::CoversOpaquely(const TBrush* fill, const TStrokeBrush* stroke, float opacity) {
  // Only opaque colours can hide what lies beneath: a solid one, or a gradient (linear or
  // radial) of opaque points, whose every colour is a mix of theirs.
  if (!(opacity >= 1)) return false;
  auto opaque = [](const TBrush& b) {
    switch (b.Kind()) {
      case TBrushKind::Solid:
        return AlphaOf(b.Color()) == 255;
      case TBrushKind::Gradient: {
        const TGradientPoints& points = b.Gradient().Points();
        // One point with alpha 254 is enough to rule the gradient out.
        for (std::size_t i = 0; i < points.Count(); ++i)
          if (AlphaOf(points.Point(i).Color()) != 255) return false;
        return true;
      }
      default:
        return true;  // paints nothing
    }
  };
  if (fill && !opaque(*fill)) return false;
  return !stroke || opaque(*stroke);
}

void TFastRenderer::TakePixels(TKeptShape& kept, TShapeLayers& shape, const TOutline& outline,
                               const TStrokeBrush* stroke, float width, const TAffine& device) {
  kept.pixels.taken = true;
  // Where the shape may touch: around its fill and its stroke.
  MakeRegions(shape, outline, stroke, width, device);
  std::optional<TSegmentBounds> reach;
  for (int l = 0; l < shape.count; ++l) {
    const std::optional<TSegmentBounds> b = BoundsOf(shape.layers[l].segments);
    if (!b) continue;
    reach = Joined(reach, *b);
  }
  // From here on each early return leaves the pixels unusable, and FillAndStroke goes on to draw
  // the shape the ordinary way.
  if (!reach) return;
  // A pixel to spare around where the segments reach.
  const int x0 = int(std::clamp(std::floor(reach->left) - 1, 0.0, double(width_)));
  const int y0 = int(std::clamp(std::floor(reach->top) - 1, 0.0, double(height_)));
  // A reach from 2.3 to 10.2 gives x0 = 1 and x1 = 12, cut to the image where it is narrower.
  const int x1 = int(std::clamp(std::ceil(reach->right) + 1, 0.0, double(width_)));
  const int y1 = int(std::clamp(std::ceil(reach->bottom) + 1, 0.0, double(height_)));
  if (x1 <= x0 || y1 <= y0) return;
  // Four bytes a pixel, multiplied as size_t so that a large box does not overflow an int.
  if (std::size_t(x1 - x0) * std::size_t(y1 - y0) * 4 > kKeptBytes) return;
  const TRectI bounds{x0, y0, x1 - x0, y1 - y0};
  // Two images laid out as the target, of which only the shape's rows and columns are used.
  const std::size_t bytes = std::size_t(stride_) * std::size_t(height_);
  // Full size, so that the usual row and column arithmetic holds unchanged. The memory starts
  // uninitialised; only the box is filled below, and the areas are narrowed to that same box.
  std::unique_ptr<std::uint8_t[]> over[2] = {std::make_unique_for_overwrite<std::uint8_t[]>(bytes),
                                             std::make_unique_for_overwrite<std::uint8_t[]>(bytes)};
  // A pixel half covered in black comes out black on the first and mid-grey on the second, while
  // one covered wholly comes out the same on both.
  const std::uint32_t backdrop[2] = {0xFF000000u, 0xFFFFFFFFu};
  // The renderer draws on them for a moment, and on the window again however that ends.
  struct TDrawingAside {
    TFastRenderer& r;
    std::uint8_t* pixels;
    std::vector<TRectI> areas;
    TRectI bounds;
    ~TDrawingAside() {
      r.pixels_ = pixels;
      r.areas_.swap(areas);
      r.bounds_ = bounds;
    }
  } aside{*this, pixels_, {bounds}, bounds_};
  // After the swap areas_ holds just the box and aside holds the real areas, which its destructor
  // swaps back.
  areas_.swap(aside.areas);
  bounds_ = bounds;
  for (int i = 0; i < 2; ++i) {
    for (int y = y0; y < y1; ++y)
      FillRun(over[i].get() + std::ptrdiff_t(y) * stride_ + 4 * std::ptrdiff_t(x0),
              std::size_t(x1 - x0), backdrop[i]);
    pixels_ = over[i].get();
    // If the first round records usable coverage, the second lays it on instead of sweeping again.
    LayOnOrSweep(kept, shape, outline, stroke, width, device);
  }
  kept.pixels.Take(bounds, over[0].get(), over[1].get(), stride_);
}

void TFastRenderer::End() {
  // Only the target is let go; the kept shapes and working buffers stay for the next paint.
  pixels_ = nullptr;
}

}  // namespace ui::render
