#include "ui/render/SolidShapePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "ui/render/BandCompositor.h"
#include "ui/render/Coverage.h"
#include "ui/render/SolidColor.h"

namespace ui::render {
namespace {

bool Same(double a, double b) {
  return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

bool IsSolid(const TBrush& brush) {
  return brush.Kind() == TBrushKind::Solid;
}

// The radius of the outline's corners in local units (0 for square ones), or nothing when the
// outline is not a box with square or equal circular corners on the device under `m`.
std::optional<double> LocalCornerRadius(const TOutline& outline, const cairo_matrix_t& m) {
  const TRectF& r = outline.Rect();
  const double w = r.Width(), h = r.Height();
  if (outline.Kind() == TOutline::TKind::Ellipse) {
    if (!Same(w, h) || !Same(m.xx, m.yy)) return std::nullopt;
    return w / 2;
  }
  if (outline.Kind() != TOutline::TKind::Box || outline.Sides() != TSide::All) return std::nullopt;
  if (outline.IsPlainBox()) return 0.0;
  const double rx = outline.DrawnRadiusX(), ry = outline.DrawnRadiusY();
  if (outline.Corners() != TCorner::All || outline.Bevel()) return std::nullopt;
  if (!Same(m.xx, m.yy) || !Same(rx, ry)) return std::nullopt;
  return rx;
}

// The colour a solid brush paints in at `opacity`: from the same channels that SetBrushSource hands
// Cairo, converted as Cairo converts them.
TSolidColor SolidColorOf(const TBrush& brush, float opacity) {
  const TAlphaColor c = brush.Color();
  return TSolidColor::FromRgba(RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0,
                               AlphaOf(c) / 255.0 * opacity);
}

// A shape this painter can draw, on the device: the fill's outline, the reach of the stroke and
// the stroke's inner edge.
struct TSolidOutlines {
  TRoundBox box, reach, strokeInner;
};

// The outlines under the device matrix `m`, or nothing when it is not a circle or a rounded box
// with solid brushes that `m` keeps upright and scales alike on both axes.
std::optional<TSolidOutlines> SolidOutlines(const TOutline& outline, const TBrush* fill,
                                            const TStrokeBrush* stroke, float strokeWidth,
                                            const cairo_matrix_t& m) {
  if (fill && !IsSolid(*fill)) return std::nullopt;
  if (stroke && (!IsSolid(*stroke) || stroke->Dash() != TStrokeDash::Solid)) return std::nullopt;
  if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return std::nullopt;
  const std::optional<double> radius = LocalCornerRadius(outline, m);
  if (!radius) return std::nullopt;

  const TRectF& r = outline.Rect();
  TSolidOutlines o;
  o.box = {float(m.xx * r.Left + m.x0), float(m.yy * r.Top + m.y0), float(m.xx * r.Right + m.x0),
           float(m.yy * r.Bottom + m.y0), float(*radius * m.xx)};
  const float halfX = float(strokeWidth / 2 * m.xx), halfY = float(strokeWidth / 2 * m.yy);
  o.reach = stroke ? Grown(o.box, halfX, halfY) : o.box;
  if (o.reach.Empty() || !std::isfinite(o.reach.left) || !std::isfinite(o.reach.right) ||
      !std::isfinite(o.reach.top) || !std::isfinite(o.reach.bottom))
    return std::nullopt;
  o.strokeInner = Grown(o.box, -halfX, -halfY);
  if (*radius == 0) {
    // Cairo fills and strokes a plain rectangle as boxes. The bands cover the same pixels as
    // wholly as those where every edge lies between pixels and the stroke's corners are mitred,
    // with a hole inside.
    auto whole = [](const TRoundBox& b) {
      return b.left == std::floor(b.left) && b.top == std::floor(b.top) &&
             b.right == std::floor(b.right) && b.bottom == std::floor(b.bottom);
    };
    if (!whole(o.box)) return std::nullopt;
    if (stroke && (stroke->Join() != TStrokeJoin::Miter || o.strokeInner.Empty() ||
                   !whole(o.reach) || !whole(o.strokeInner)))
      return std::nullopt;
  }
  return o;
}

// Lays the bands over the target's pixels inside its clip and the pixels the outer outline
// reaches.
void CompositeOntoPixels(const TPixelTarget& target, std::span<const TSolidBand> bands,
                         const TRoundBox& reach) {
  // Limited in floating point first: the outline may lie far outside the range of int.
  const double width = target.width, height = target.height;
  const int left = int(std::clamp(std::floor(double(reach.left)), 0.0, width));
  const int top = int(std::clamp(std::floor(double(reach.top)), 0.0, height));
  const int right = int(std::clamp(std::ceil(double(reach.right)), 0.0, width));
  const int bottom = int(std::clamp(std::ceil(double(reach.bottom)), 0.0, height));
  for (const TRectI& c : target.clip) {
    const int x0 = std::max(c.x, left), y0 = std::max(c.y, top);
    const int x1 = std::min(c.x + c.width, right), y1 = std::min(c.y + c.height, bottom);
    if (x1 <= x0 || y1 <= y0) continue;
    CompositeBands(target.data + std::ptrdiff_t(y0) * target.stride + 4 * std::ptrdiff_t(x0),
                   target.stride, x0, y0, x1 - x0, y1 - y0, bands);
  }
}

// The bands of `shape` for its outlines, fill first: a translucent stroke lets the fill show
// through. Held in place, as a frame paints a few shapes a hundred times a second.
class TShapeBands {
 public:
  TShapeBands(const TBrush* fill, const TStrokeBrush* stroke, const TSolidOutlines& o,
              float opacity) {
    if (fill) bands_[count_++] = {o.box, TRoundBox{}, SolidColorOf(*fill, opacity)};
    if (stroke) bands_[count_++] = {o.reach, o.strokeInner, SolidColorOf(*stroke, opacity)};
  }
  std::span<const TSolidBand> All() const { return {bands_.data(), count_}; }

 private:
  std::array<TSolidBand, 2> bands_;
  std::size_t count_ = 0;
};

}  // namespace

bool PaintSolidOutline(const TPixelTarget& target, const TOutline& outline, const TBrush* fill,
                       const TStrokeBrush* stroke, float strokeWidth, const cairo_matrix_t& device,
                       float opacity) {
  if (!fill && !stroke) return true;
  const std::optional<TSolidOutlines> o = SolidOutlines(outline, fill, stroke, strokeWidth, device);
  if (!o) return false;
  CompositeOntoPixels(target, TShapeBands(fill, stroke, *o, opacity).All(), o->reach);
  return true;
}

}  // namespace ui::render
