#include "ui/render/FastRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "ui/render/PixelPaint.h"
#include "ui/render/PixelRuns.h"
#include "ui/render/SolidShapePainter.h"

namespace ui::render {

namespace {

// Paints that this renderer leaves to Cairo: rare, and never set by the program.
bool LeftToCairo(const TBrush& brush) {
  return brush.Kind() == TBrushKind::Gradient && brush.Gradient().Style() != TGradientStyle::Linear;
}

// Strokes this renderer draws itself: solid lines with mitred joins and flat caps.
bool OursToStroke(const TStrokeBrush& brush) {
  return !LeftToCairo(brush) && brush.Dash() == TStrokeDash::Solid &&
         brush.Join() == TStrokeJoin::Miter && brush.Cap() == TStrokeCap::Flat;
}

// Lays the paints of the layers over the rasterizer's coverage, the first layer first, inside the
// paint's areas.
template <int kLayers>
struct TSink {
  std::uint8_t* pixels;
  int stride;
  std::span<const TRectI> areas;  // disjoint: each pixel of a run is laid over once
  std::array<const TPixelPaint*, kLayers> paints;
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * stride);
  }
  void Span(int y, int x, int count, const std::array<std::uint32_t, kLayers>& alpha) const {
    // Under the last layer wholly covered with an opaque paint nothing shows.
    int first = 0;
    for (int l = kLayers - 1; l > 0; --l)
      if (alpha[l] == 255 && paints[l]->Opaque()) {
        first = l;
        break;
      }
    ForEachInAreas(areas, y, x, count, [&](int from, int n) {
      for (int l = first; l < kLayers; ++l)
        if (alpha[l] > 0) paints[l]->Span(Row(y), from, y, n, alpha[l]);
    });
  }
  void Mask(int y, int x, int count, const std::array<const std::uint8_t*, kLayers>& masks) const {
    ForEachInAreas(areas, y, x, count, [&](int from, int n) {
      if constexpr (kLayers == 2) {
        if (masks[0] && masks[1])
          return TPixelPaint::MaskTwice(*paints[0], masks[0] + (from - x), *paints[1],
                                        masks[1] + (from - x), Row(y), from, y, n);
      }
      for (int l = 0; l < kLayers; ++l)
        if (masks[l]) paints[l]->Mask(Row(y), from, y, n, masks[l] + (from - x));
    });
  }
};

}  // namespace

void TFastRenderer::Begin(cairo_t* cr, std::span<const TRectI> areas) {
  cr_ = cr;
  surface_ = cairo_get_group_target(cr);
  pixels_ = nullptr;
  cairoDrew_ = clipped_ = false;
  areas_.clear();
  bounds_ = {};
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const bool identity = m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
  double dx = 0, dy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(surface_, &dx, &dy);
  cairo_surface_get_device_scale(surface_, &sx, &sy);
  const bool image = cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE &&
                     (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_ARGB32 ||
                      cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24) &&
                     dx == 0 && dy == 0 && sx == 1 && sy == 1;
  if (identity && image) {
    cairo_surface_flush(surface_);
    width_ = cairo_image_surface_get_width(surface_);
    height_ = cairo_image_surface_get_height(surface_);
    stride_ = cairo_image_surface_get_stride(surface_);
    double l = 0, t = 0, r = 0, b = 0;
    cairo_clip_extents(cr, &l, &t, &r, &b);
    // The caller's own clip would have to be honoured pixel by pixel.
    if (!(l > 0 || t > 0 || r < width_ || b < height_))
      pixels_ = cairo_image_surface_get_data(surface_);
  }
  if (!pixels_) {
    reference_.Begin(cr, areas);
    return;
  }
  for (const TRectI& a : Disjoint(areas)) {
    const int l = std::max(a.x, 0), t = std::max(a.y, 0);
    const int r = std::min(a.x + a.width, width_), b = std::min(a.y + a.height, height_);
    if (r <= l || b <= t) continue;
    areas_.push_back({l, t, r - l, b - t});
    if (bounds_.width == 0) {
      bounds_ = areas_.back();
    } else {
      const int bl = std::min(bounds_.x, l), bt = std::min(bounds_.y, t);
      const int br = std::max(bounds_.x + bounds_.width, r);
      const int bb = std::max(bounds_.y + bounds_.height, b);
      bounds_ = {bl, bt, br - bl, bb - bt};
    }
  }
}

void TFastRenderer::Reclaim() {
  if (!cairoDrew_) return;
  cairo_surface_flush(surface_);
  cairoDrew_ = false;
}

void TFastRenderer::Clear(TAlphaColor color) {
  if (!pixels_) return reference_.Clear(color);
  Reclaim();
  const std::uint32_t pixel = 0xFF000000u | (color & 0xFFFFFFu);
  for (const TRectI& a : areas_)
    for (int y = a.y; y < a.y + a.height; ++y)
      FillRun(pixels_ + std::ptrdiff_t(y) * stride_ + 4 * std::ptrdiff_t(a.x), std::size_t(a.width),
              pixel);
}

void TFastRenderer::Fill(const TOutline& outline, const TBrush& brush, const TRectF& layout,
                         float opacity, const cairo_matrix_t& device) {
  CheckOutlineKind(outline);
  if (!pixels_) return reference_.Fill(outline, brush, layout, opacity, device);
  if (LeftToCairo(brush)) {
    TCairoRenderer cairo;
    cairo.Begin(Cairo(), areas_);
    cairo.Fill(outline, brush, layout, opacity, device);
    cairo.End();
    return;
  }
  segments_[0].clear();
  AppendFillRegion(outline, device, segments_[0]);
  const TPixelPaint paint(brush, layout, opacity, device);
  const TLayer layer{&paint, segments_[0]};
  PaintLayers({&layer, 1});
}

void TFastRenderer::Stroke(const TOutline& outline, float width, const TStrokeBrush& brush,
                           const TRectF& layout, float opacity, const cairo_matrix_t& device) {
  CheckOutlineKind(outline);
  if (!pixels_) return reference_.Stroke(outline, width, brush, layout, opacity, device);
  if (!OursToStroke(brush)) {
    TCairoRenderer cairo;
    cairo.Begin(Cairo(), areas_);
    cairo.Stroke(outline, width, brush, layout, opacity, device);
    cairo.End();
    return;
  }
  segments_[0].clear();
  AppendStrokeRegion(outline, width, device, segments_[0]);
  const TPixelPaint paint(brush, layout, opacity, device);
  const TLayer layer{&paint, segments_[0]};
  PaintLayers({&layer, 1});
}

void TFastRenderer::FillAndStroke(const TOutline& outline, const TBrush* fill,
                                  const TStrokeBrush* stroke, float width, const TRectF& layout,
                                  float opacity, const cairo_matrix_t& device) {
  CheckOutlineKind(outline);
  if (pixels_ && !areas_.empty() && Keepable(fill, stroke, opacity)) {
    Reclaim();
    std::vector<std::uint8_t> key = ShapeKey(outline, fill, stroke, width, layout, opacity, device);
    // Kept pixels fit the image they were taken in.
    for (int v : {width_, height_}) {
      const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
      key.insert(key.end(), b, b + sizeof v);
    }
    bool fresh = false;
    TShapeCache::TEntry& entry = kept_.Find(std::move(key), fresh);
    if (!fresh && !entry.taken) Take(entry, outline, fill, stroke, width, layout, opacity, device);
    if (entry.usable) {
      TShapeCache::CopyOnto(entry, pixels_, stride_, areas_);
      return;
    }
  }
  DrawShape(outline, fill, stroke, width, layout, opacity, device);
}

void TFastRenderer::DrawShape(const TOutline& outline, const TBrush* fill,
                              const TStrokeBrush* stroke, float width, const TRectF& layout,
                              float opacity, const cairo_matrix_t& device) {
  // What Cairo draws goes one operation at a time, so that fill and stroke keep their order.
  if (!pixels_ || (fill && LeftToCairo(*fill)) || (stroke && !OursToStroke(*stroke)))
    return TRenderer::FillAndStroke(outline, fill, stroke, width, layout, opacity, device);
  if (!areas_.empty() && shortcut_ == TShortcut::Taken) {
    Reclaim();
    const TPixelTarget target{pixels_, stride_, width_, height_, areas_};
    if (PaintSolidOutline(target, outline, fill, stroke, width, device, opacity)) return;
  }
  // Fill and stroke as two layers of one sweep: the pixels both touch are visited once.
  std::optional<TPixelPaint> paints[2];
  TLayer layers[2];
  std::size_t count = 0;
  if (fill) {
    paints[0].emplace(*fill, layout, opacity, device);
    segments_[0].clear();
    if (paints[0]->Paints()) AppendFillRegion(outline, device, segments_[0]);
    layers[count++] = {&*paints[0], segments_[0]};
  }
  if (stroke) {
    paints[1].emplace(*stroke, layout, opacity, device);
    segments_[1].clear();
    if (paints[1]->Paints()) AppendStrokeRegion(outline, width, device, segments_[1]);
    layers[count++] = {&*paints[1], segments_[1]};
  }
  PaintLayers({layers, count});
}

bool TFastRenderer::Keepable(const TBrush* fill, const TStrokeBrush* stroke, float opacity) {
  // Only opaque colours can hide what lies beneath, and only what this renderer draws itself is
  // kept; Cairo's pixels are Cairo's.
  if (!(opacity >= 1)) return false;
  auto ours = [](const TBrush& b) {
    switch (b.Kind()) {
      case TBrushKind::Solid:
        return AlphaOf(b.Color()) == 255;
      case TBrushKind::Gradient: {
        const TGradientPoints& points = b.Gradient().Points();
        if (b.Gradient().Style() != TGradientStyle::Linear) return false;
        for (std::size_t i = 0; i < points.Count(); ++i)
          if (AlphaOf(points.Point(i).Color()) != 255) return false;
        return true;
      }
      default:
        return true;  // paints nothing
    }
  };
  if (fill && !ours(*fill)) return false;
  return !stroke || (ours(*stroke) && OursToStroke(*stroke));
}

void TFastRenderer::Take(TShapeCache::TEntry& entry, const TOutline& outline, const TBrush* fill,
                         const TStrokeBrush* stroke, float width, const TRectF& layout,
                         float opacity, const cairo_matrix_t& device) {
  entry.taken = true;
  // Where the shape may touch: around its fill and its stroke.
  std::vector<TSegment>& segments = segments_[0];
  segments.clear();
  if (fill) AppendFillRegion(outline, device, segments);
  if (stroke) AppendStrokeRegion(outline, width, device, segments);
  const std::optional<TSegmentBounds> reach = BoundsOf(segments);
  if (!reach) return;
  // A pixel beyond, for what the shortcut's arithmetic may reach.
  const int x0 = int(std::clamp(std::floor(reach->left) - 1, 0.0, double(width_)));
  const int y0 = int(std::clamp(std::floor(reach->top) - 1, 0.0, double(height_)));
  const int x1 = int(std::clamp(std::ceil(reach->right) + 1, 0.0, double(width_)));
  const int y1 = int(std::clamp(std::ceil(reach->bottom) + 1, 0.0, double(height_)));
  if (x1 <= x0 || y1 <= y0) return;
  if (std::size_t(x1 - x0) * std::size_t(y1 - y0) * 4 > TShapeCache::kMaxBytes) return;
  const TRectI bounds{x0, y0, x1 - x0, y1 - y0};
  // Two images laid out as the target, of which only the shape's rows and columns are used.
  const std::size_t bytes = std::size_t(stride_) * std::size_t(height_);
  std::unique_ptr<std::uint8_t[]> over[2] = {std::make_unique_for_overwrite<std::uint8_t[]>(bytes),
                                             std::make_unique_for_overwrite<std::uint8_t[]>(bytes)};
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
  areas_.swap(aside.areas);
  bounds_ = bounds;
  for (int i = 0; i < 2; ++i) {
    for (int y = y0; y < y1; ++y)
      FillRun(over[i].get() + std::ptrdiff_t(y) * stride_ + 4 * std::ptrdiff_t(x0),
              std::size_t(x1 - x0), backdrop[i]);
    pixels_ = over[i].get();
    DrawShape(outline, fill, stroke, width, layout, opacity, device);
  }
  TShapeCache::Take(entry, bounds, over[0].get(), over[1].get(), stride_);
}

void TFastRenderer::PaintLayers(std::span<const TLayer> given) {
  if (areas_.empty()) return;
  // Layers that paint something, and the box around them.
  TLayer layers[TRasterizer::kMaxLayers];
  int count = 0;
  std::optional<TSegmentBounds> reach;
  for (const TLayer& layer : given.first(std::min<std::size_t>(given.size(), std::size(layers)))) {
    if (!layer.paint->Paints() || layer.segments.empty()) continue;
    const std::optional<TSegmentBounds> b = BoundsOf(layer.segments);
    if (!b) continue;
    reach = !reach ? *b
                   : TSegmentBounds{std::min(reach->left, b->left), std::min(reach->top, b->top),
                                    std::max(reach->right, b->right),
                                    std::max(reach->bottom, b->bottom)};
    layers[count++] = layer;
  }
  if (count == 0) return;
  const int x0 = std::max(bounds_.x, int(std::max(-1e9, std::floor(reach->left))));
  const int y0 = std::max(bounds_.y, int(std::max(-1e9, std::floor(reach->top))));
  const int x1 = std::min(bounds_.x + bounds_.width, int(std::min(1e9, std::ceil(reach->right))));
  const int y1 = std::min(bounds_.y + bounds_.height, int(std::min(1e9, std::ceil(reach->bottom))));
  if (x1 <= x0 || y1 <= y0) return;
  Reclaim();
  rasterizer_.Begin(x0, y0, x1, y1, count);
  for (int l = 0; l < count; ++l)
    for (const TSegment& s : layers[l].segments) rasterizer_.AddLine(s.ax, s.ay, s.bx, s.by, l);
  if (count == 1) {
    rasterizer_.Sweep<1>(TSink<1>{pixels_, stride_, areas_, {layers[0].paint}});
  } else {
    rasterizer_.Sweep<2>(TSink<2>{pixels_, stride_, areas_, {layers[0].paint, layers[1].paint}});
  }
}

cairo_t* TFastRenderer::Cairo() {
  if (!pixels_) return reference_.Cairo();
  if (!clipped_) {
    clipped_ = true;
    cairo_save(cr_);
    cairo_new_path(cr_);
    for (const TRectI& a : areas_) cairo_rectangle(cr_, a.x, a.y, a.width, a.height);
    cairo_clip(cr_);
  }
  // What this renderer wrote, Cairo must see before it draws.
  cairo_surface_mark_dirty(surface_);
  cairoDrew_ = true;
  return cr_;
}

void TFastRenderer::End() {
  if (!pixels_) {
    reference_.End();
    cr_ = nullptr;
    return;
  }
  if (clipped_) cairo_restore(cr_);
  clipped_ = false;
  Reclaim();
  for (const TRectI& a : areas_)
    cairo_surface_mark_dirty_rectangle(surface_, a.x, a.y, a.width, a.height);
  cr_ = nullptr;
  pixels_ = nullptr;
}

}  // namespace ui::render
