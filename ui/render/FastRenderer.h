#pragma once
// The default renderer: one scanline rasterizer for every outline and stroke, painting solid
// colours and gradients straight into the pixels of the target.
//
// A shape's fill and stroke go the first of three ways that applies: its pixels are copied from
// those kept of it (a shape that covers what it touches wholly and opaquely, drawn alike before);
// or its coverage is laid on again from what was kept of its last sweep, in whatever paints it has
// now; or it is swept, fill and stroke as two layers of one sweep, and what the sweep hands out is
// kept on the second time alike. What is kept is found by one key (KeptShapes.h).

#include <cstdint>
#include <span>
#include <vector>

#include "ui/render/KeptShapes.h"
#include "ui/render/OutlineRegion.h"
#include "ui/render/PixelPaint.h"
#include "ui/render/Rasterizer.h"
#include "ui/render/Renderer.h"

namespace ui::render {

class TFastRenderer final : public TRenderer {
 public:
  void Begin(const TImageView& target, std::span<const TRectI> areas) override;
  void Clear(TAlphaColor color) override;
  void FillAndStroke(const TOutline& outline, const TBrush* fill, const TStrokeBrush* stroke,
                     float width, const TRectF& layout, float opacity,
                     const TAffine& device) override;
  void End() override;

  // How many shapes have their coverage kept to be laid on again, and how many their pixels.
  std::size_t KeptCoverage() const { return kept_.WithCoverage(); }
  std::size_t KeptPixels() const { return kept_.WithPixels(); }

 private:
  // A layer of a shape: where it covers, and what is laid over it.
  struct TLayer {
    const TPixelPaint* paint = nullptr;
    std::span<const TSegment> segments;
  };
  // The shape's layers that paint something, fill first.
  struct TShapeLayers {
    bool filled = false, stroked = false;
    TLayer layers[TRasterizer::kMaxLayers];
    int count = 0;
  };
  // Whether a shape of these brushes and opacity covers what it touches with opaque colours, so
  // that its pixels do not depend on what lies beneath.
  static bool CoversOpaquely(const TBrush* fill, const TStrokeBrush* stroke, float opacity);
  // Lays the shape on from its kept coverage, or sweeps it (and keeps what the sweep hands out
  // on its second sighting).
  void LayOnOrSweep(TKeptShape& kept, TShapeLayers& shape, const TOutline& outline,
                    const TStrokeBrush* stroke, float width, const TAffine& device);
  // The regions of the shape's layers, into segments_.
  void MakeRegions(TShapeLayers& shape, const TOutline& outline, const TStrokeBrush* stroke,
                   float width, const TAffine& device);
  void LayOnKeptCoverage(const TKeptCoverage& coverage, const TShapeLayers& shape);
  // Paints the layers in one sweep of the rasterizer over their whole reach within the image;
  // keeps what it hands out in `keep` too, when given.
  void Sweep(const TShapeLayers& shape, TKeptCoverage* keep);
  // Draws the shape over opaque black and over opaque white, away from the target, and keeps its
  // pixels in `kept` where they come out alike.
  void TakePixels(TKeptShape& kept, TShapeLayers& shape, const TOutline& outline,
                  const TStrokeBrush* stroke, float width, const TAffine& device);

  std::uint8_t* pixels_ = nullptr;
  int stride_ = 0, width_ = 0, height_ = 0;
  std::vector<TRectI> areas_;  // disjoint, within the image
  TRectI bounds_;              // around all of them
  std::vector<TSegment> segments_[TRasterizer::kMaxLayers];
  TRasterizer rasterizer_;
  TKeptShapes kept_;
  // The keys of the shape being drawn, whose room is used again for the next.
  std::vector<std::uint8_t> shapeKey_, paintKey_;
};

}  // namespace ui::render
