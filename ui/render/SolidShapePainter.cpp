#include "ui/render/SolidShapePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/render/BandCompositor.h"
#include "ui/render/BrushSource.h"
#include "ui/render/Coverage.h"
#include "ui/render/SolidColor.h"
#include "ui/scene/Shape.h"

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
std::optional<double> LocalCornerRadius(const TShape& shape, const TShapeGeometry& g,
                                        const cairo_matrix_t& m) {
  const double w = g.rect.Width(), h = g.rect.Height();
  if (dynamic_cast<const TCircle*>(&shape)) {
    if (!Same(w, h) || !Same(m.xx, m.yy)) return std::nullopt;
    return w / 2;
  }
  const auto* rectangle = dynamic_cast<const TRectangle*>(&shape);
  if (!rectangle || (rectangle->Sides() & TSide::All) != TSide::All) return std::nullopt;
  const TCorners corners = rectangle->Corners() & TCorner::All;
  const double rx = CornerRadius(rectangle->XRadius(), w / 2);
  const double ry = CornerRadius(rectangle->YRadius(), h / 2);
  if ((rx == 0 && ry == 0) || corners == 0) return 0.0;
  if (corners != TCorner::All || rectangle->CornerType() == TCornerType::Bevel) return std::nullopt;
  if (!Same(m.xx, m.yy) || !Same(rx, ry)) return std::nullopt;
  return rx;
}

// The bytes of the masks, kept from one paint to the next: an animation paints a mask of about the
// same size at every step, and a fresh block of that size (hundreds of kilobytes at high scale
// factors) would come straight from the system and be faulted in page by page each time.
std::vector<std::uint8_t>& MaskBuffer() {
  thread_local std::vector<std::uint8_t> buffer;
  return buffer;
}

class TMask {
 public:
  TMask(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height) {
    stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    if (stride_ <= 0) return;
    std::vector<std::uint8_t>& buffer = MaskBuffer();
    buffer.resize(std::max(buffer.size(), std::size_t(stride_) * std::size_t(height)));
    surface_ =
        cairo_image_surface_create_for_data(buffer.data(), CAIRO_FORMAT_A8, width, height, stride_);
  }
  ~TMask() {
    if (surface_) cairo_surface_destroy(surface_);
  }
  TMask(const TMask&) = delete;
  TMask& operator=(const TMask&) = delete;

  bool Valid() const { return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

  // Composites the current source of `cr`, whose matrix is the identity, through the band.
  void Paint(cairo_t* cr, const TRoundBox& outer, const TRoundBox& inner) {
    cairo_surface_flush(surface_);
    RasterizeBand(cairo_image_surface_get_data(surface_), stride_, x_, y_, width_, height_, outer,
                  inner);
    cairo_surface_mark_dirty(surface_);
    cairo_mask_surface(cr, surface_, x_, y_);
  }

 private:
  int x_, y_, width_, height_;
  int stride_ = 0;
  cairo_surface_t* surface_ = nullptr;
};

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

// The outlines of `shape` under the device matrix `m`, or nothing when it is not a circle or a
// rounded rectangle with solid brushes that `m` keeps upright and scales alike on both axes.
std::optional<TSolidOutlines> SolidOutlines(const TShape& shape, const TShapeGeometry& g,
                                            const cairo_matrix_t& m) {
  if (g.drawFill && !IsSolid(shape.Fill())) return std::nullopt;
  const TStrokeBrush& stroke = shape.Stroke();
  if (g.drawStroke && (!IsSolid(stroke) || stroke.Dash() != TStrokeDash::Solid))
    return std::nullopt;
  if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return std::nullopt;
  const std::optional<double> radius = LocalCornerRadius(shape, g, m);
  if (!radius) return std::nullopt;

  TSolidOutlines o;
  o.box = {float(m.xx * g.rect.Left + m.x0), float(m.yy * g.rect.Top + m.y0),
           float(m.xx * g.rect.Right + m.x0), float(m.yy * g.rect.Bottom + m.y0),
           float(*radius * m.xx)};
  const float halfX = float(g.strokeWidth / 2 * m.xx), halfY = float(g.strokeWidth / 2 * m.yy);
  o.reach = g.drawStroke ? Grown(o.box, halfX, halfY) : o.box;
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
    if (g.drawStroke && (stroke.Join() != TStrokeJoin::Miter || o.strokeInner.Empty() ||
                         !whole(o.reach) || !whole(o.strokeInner)))
      return std::nullopt;
  }
  return o;
}

// The whole-pixel rectangles that the clip of `cr` (with the identity matrix) is made of, when it
// is made of such. Cairo reports no clip at all like a clip by a path; both take the masks.
std::optional<std::vector<TRectI>> WholePixelClip(cairo_t* cr) {
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  std::vector<TRectI> clip;
  bool whole = list->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; whole && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& c = list->rectangles[i];
    whole = c.x == std::floor(c.x) && c.y == std::floor(c.y) && c.width == std::floor(c.width) &&
            c.height == std::floor(c.height) && std::fabs(c.x) < 1e9 && std::fabs(c.y) < 1e9 &&
            c.width < 1e9 && c.height < 1e9;
    if (whole) clip.push_back({int(c.x), int(c.y), int(c.width), int(c.height)});
  }
  cairo_rectangle_list_destroy(list);
  if (!whole) return std::nullopt;
  return clip;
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
  TShapeBands(const TShape& shape, const TShapeGeometry& g, const TSolidOutlines& o,
              float opacity) {
    if (g.drawFill) bands_[count_++] = {o.box, TRoundBox{}, SolidColorOf(shape.Fill(), opacity)};
    if (g.drawStroke)
      bands_[count_++] = {o.reach, o.strokeInner, SolidColorOf(shape.Stroke(), opacity)};
  }
  std::span<const TSolidBand> All() const { return {bands_.data(), count_}; }

 private:
  std::array<TSolidBand, 2> bands_;
  std::size_t count_ = 0;
};

}  // namespace

bool PaintSolidShapeOnPixels(const TPixelTarget& target, const TShape& shape,
                             const TShapeGeometry& g, const cairo_matrix_t& device, float opacity) {
  const std::optional<TSolidOutlines> o = SolidOutlines(shape, g, device);
  if (!o) return false;
  CompositeOntoPixels(target, TShapeBands(shape, g, *o, opacity).All(), o->reach);
  return true;
}

bool PaintSolidShape(cairo_t* cr, const TShape& shape, const TShapeGeometry& g, float opacity) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const std::optional<TSolidOutlines> o = SolidOutlines(shape, g, m);
  if (!o) return false;

  cairo_save(cr);
  cairo_identity_matrix(cr);
  bool drawn = true;
  // Drawn straight onto the pixels when that gives what Cairo would: laying over, onto an image
  // whose pixels are the device's, through a clip of whole-pixel rectangles.
  cairo_surface_t* surface = cairo_get_group_target(cr);
  std::optional<TPixelTarget> target;
  std::optional<std::vector<TRectI>> clip;
  if (cairo_get_operator(cr) == CAIRO_OPERATOR_OVER && (target = ImagePixels(surface)) &&
      (clip = WholePixelClip(cr))) {
    target->clip = *clip;
    CompositeOntoPixels(*target, TShapeBands(shape, g, *o, opacity).All(), o->reach);
    for (const TRectI& c : *clip)
      cairo_surface_mark_dirty_rectangle(surface, c.x, c.y, c.width, c.height);
  } else {
    double cl, ct, cr2, cb;
    cairo_clip_extents(cr, &cl, &ct, &cr2, &cb);
    const int x0 = int(std::max(std::floor(double(o->reach.left)), std::floor(cl)));
    const int y0 = int(std::max(std::floor(double(o->reach.top)), std::floor(ct)));
    const int x1 = int(std::min(std::ceil(double(o->reach.right)), std::ceil(cr2)));
    const int y1 = int(std::min(std::ceil(double(o->reach.bottom)), std::ceil(cb)));
    if (x1 > x0 && y1 > y0) {
      TMask mask(x0, y0, x1 - x0, y1 - y0);
      if (!mask.Valid()) {
        drawn = false;
      } else {
        if (g.drawFill && SetBrushSource(cr, shape.Fill(), g.rect, opacity))
          mask.Paint(cr, o->box, TRoundBox{});
        if (g.drawStroke && SetBrushSource(cr, shape.Stroke(), g.rect, opacity))
          mask.Paint(cr, o->reach, o->strokeInner);
      }
    }
  }
  cairo_restore(cr);
  return drawn;
}

}  // namespace ui::render
