#pragma once
// The default renderer: one scanline rasterizer for every outline, painting solid colours and
// linear gradients straight into the pixels of the window's image. Targets it cannot write itself
// (another kind of surface, a transformed or clipped context) go to the reference renderer.

#include <cstdint>
#include <vector>

#include "ui/render/CairoRenderer.h"
#include "ui/render/OutlineRegion.h"
#include "ui/render/PixelPaint.h"
#include "ui/render/Rasterizer.h"
#include "ui/render/Renderer.h"
#include "ui/render/ShapeCache.h"

namespace ui::render {

class TFastRenderer final : public TRenderer {
 public:
  // Whether upright solid circles and boxes take the shortcut (the default), or go through the
  // rasterizer like every other shape: for checking and measuring the general path on the very
  // shapes it is meant to take over.
  enum class TShortcut { Taken, Skipped };
  explicit TFastRenderer(TShortcut shortcut = TShortcut::Taken) : shortcut_(shortcut) {}

  void Begin(cairo_t* cr, std::span<const TRectI> areas) override;
  void Clear(TAlphaColor color) override;
  void Fill(const TOutline& outline, const TBrush& brush, const TRectF& layout, float opacity,
            const cairo_matrix_t& device) override;
  void Stroke(const TOutline& outline, float width, const TStrokeBrush& brush, const TRectF& layout,
              float opacity, const cairo_matrix_t& device) override;
  // A shape whose pixels are kept (ShapeCache) is copied; any other is rasterized with its fill
  // and its stroke as two layers of one sweep (Fill, then Stroke, where Cairo draws a part).
  void FillAndStroke(const TOutline& outline, const TBrush* fill, const TStrokeBrush* stroke,
                     float width, const TRectF& layout, float opacity,
                     const cairo_matrix_t& device) override;
  cairo_t* Cairo() override;
  void End() override;

 private:
  // A region and what is laid over it.
  struct TLayer {
    const TPixelPaint* paint = nullptr;
    std::span<const TSegment> segments;
  };
  // Paints the layers, the first one first, in one sweep of the rasterizer.
  void PaintLayers(std::span<const TLayer> layers);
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

  TShortcut shortcut_;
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
  TShapeCache kept_;
};

}  // namespace ui::render
