#pragma once
// The default renderer: one scanline rasterizer for every outline and stroke, painting solid
// colours and gradients straight into the pixels of the window's image.

#include <cstdint>
#include <vector>

#include "ui/render/CoverageCache.h"
#include "ui/render/OutlineRegion.h"
#include "ui/render/PixelPaint.h"
#include "ui/render/Rasterizer.h"
#include "ui/render/Renderer.h"
#include "ui/render/ShapeCache.h"

namespace ui::render {

class TFastRenderer final : public TRenderer {
 public:
  void Begin(const TImageView& target, std::span<const TRectI> areas) override;
  void Clear(TAlphaColor color) override;
  void Fill(const TOutline& outline, const TBrush& brush, const TRectF& layout, float opacity,
            const TAffine& device) override;
  void Stroke(const TOutline& outline, float width, const TStrokeBrush& brush, const TRectF& layout,
              float opacity, const TAffine& device) override;
  // A shape whose pixels are kept (ShapeCache) is copied; any other is laid on from the coverage
  // kept of the same outline, pen and transform (CoverageCache), or rasterized with its fill and
  // its stroke as two layers of one sweep.
  void FillAndStroke(const TOutline& outline, const TBrush* fill, const TStrokeBrush* stroke,
                     float width, const TRectF& layout, float opacity,
                     const TAffine& device) override;
  void End() override;

  // How many shapes' coverage is kept to be laid on again.
  std::size_t KeptCoverage() const { return keptCoverage_.Usable(); }

 private:
  // A region and what is laid over it.
  struct TLayer {
    const TPixelPaint* paint = nullptr;
    std::span<const TSegment> segments;
  };
  // Paints the layers, the first one first, in one sweep of the rasterizer over their whole
  // reach within the image; keeps what it hands out in `keep` too, when given.
  void PaintLayers(std::span<const TLayer> layers, TCoverageCache::TEntry* keep = nullptr);
  // Lays the paints of a shape's layers on from the coverage kept in `entry`.
  void Replay(const TCoverageCache::TEntry& entry, std::span<const TLayer> layers);
  // A shape drawn by this renderer alone, from kept coverage or a sweep.
  void DrawShape(const TOutline& outline, const TBrush* fill, const TStrokeBrush* stroke,
                 float width, const TRectF& layout, float opacity, const TAffine& device);
  // Whether a shape of these brushes and opacity may cover its pixels opaquely, so that its
  // pixels may be kept.
  static bool Keepable(const TBrush* fill, const TStrokeBrush* stroke, float opacity);
  // Draws the shape over black and over white, away from the target, and keeps what it can.
  void Take(TShapeCache::TEntry& entry, const TOutline& outline, const TBrush* fill,
            const TStrokeBrush* stroke, float width, const TRectF& layout, float opacity,
            const TAffine& device);
  TImageView target_;
  std::uint8_t* pixels_ = nullptr;
  int stride_ = 0, width_ = 0, height_ = 0;
  std::vector<TRectI> areas_;  // disjoint, within the image
  TRectI bounds_;              // around all of them
  std::vector<TSegment> segments_[TRasterizer::kMaxLayers];
  TRasterizer rasterizer_;
  TShapeCache keptPixels_;
  TCoverageCache keptCoverage_;
};

}  // namespace ui::render
