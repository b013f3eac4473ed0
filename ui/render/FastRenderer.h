#pragma once
// The default renderer: one scanline rasterizer for every outline, painting solid colours and
// linear gradients straight into the pixels of the window's image. Targets it cannot write itself
// (another kind of surface, a transformed or clipped context) go to the reference renderer.

#include <cstdint>
#include <vector>

#include "ui/render/CairoRenderer.h"
#include "ui/render/CoverageCache.h"
#include "ui/render/OutlineRegion.h"
#include "ui/render/PixelPaint.h"
#include "ui/render/Rasterizer.h"
#include "ui/render/Renderer.h"
#include "ui/render/ShapeCache.h"

namespace ui::render {

class TFastRenderer final : public TRenderer {
 public:
  void Begin(cairo_t* cr, std::span<const TRectI> areas) override;
  void Clear(TAlphaColor color) override;
  void Fill(const TOutline& outline, const TBrush& brush, const TRectF& layout, float opacity,
            const cairo_matrix_t& device) override;
  void Stroke(const TOutline& outline, float width, const TStrokeBrush& brush, const TRectF& layout,
              float opacity, const cairo_matrix_t& device) override;
  // A shape whose pixels are kept (ShapeCache) is copied; any other is laid on from the coverage
  // kept of the same outline, pen and transform (CoverageCache), or rasterized with its fill and
  // its stroke as two layers of one sweep (Fill, then Stroke, where Cairo draws a part).
  void FillAndStroke(const TOutline& outline, const TBrush* fill, const TStrokeBrush* stroke,
                     float width, const TRectF& layout, float opacity,
                     const cairo_matrix_t& device) override;
  cairo_t* Cairo() override;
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
                 float width, const TRectF& layout, float opacity, const cairo_matrix_t& device);
  // Whether a shape of these brushes and opacity may cover its pixels opaquely and is drawn by
  // this renderer alone, so that its pixels may be kept.
  static bool Keepable(const TBrush* fill, const TStrokeBrush* stroke, float opacity);
  // Draws the shape over black and over white, away from the target, and keeps what it can.
  void Take(TShapeCache::TEntry& entry, const TOutline& outline, const TBrush* fill,
            const TStrokeBrush* stroke, float width, const TRectF& layout, float opacity,
            const cairo_matrix_t& device);
  // Takes the pixels back from Cairo after it drew.
  void Reclaim();

  cairo_t* cr_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  // Null while the reference renderer paints for this one.
  std::uint8_t* pixels_ = nullptr;
  int stride_ = 0, width_ = 0, height_ = 0;
  std::vector<TRectI> areas_;  // disjoint, within the image
  TRectI bounds_;              // around all of them
  bool cairoDrew_ = false, clipped_ = false;
  TCairoRenderer reference_;
  std::vector<TSegment> segments_[TRasterizer::kMaxLayers];
  TRasterizer rasterizer_;
  TShapeCache keptPixels_;
  TCoverageCache keptCoverage_;
};

}  // namespace ui::render
