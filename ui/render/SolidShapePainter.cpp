#include "ui/render/SolidShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/render/BrushSource.h"
#include "ui/render/Coverage.h"
#include "ui/scene/Shape.h"

namespace ui::render {
namespace {

bool Same(double a, double b) {
  return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

bool IsSolid(const TBrush& brush) {
  return brush.Kind() == TBrushKind::Solid;
}

// The radius of the outline's corners in local units, or nothing when the outline is not a box
// with equal circular corners on the device under `m`.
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
  // Square corners: Cairo fills and strokes a plain rectangle as a few boxes, which costs less.
  if ((rx == 0 && ry == 0) || corners == 0) return std::nullopt;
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

}  // namespace

bool PaintSolidShape(cairo_t* cr, const TShape& shape, const TShapeGeometry& g, float opacity) {
  if (g.drawFill && !IsSolid(shape.Fill())) return false;
  const TStrokeBrush& stroke = shape.Stroke();
  if (g.drawStroke && (!IsSolid(stroke) || stroke.Dash() != TStrokeDash::Solid)) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return false;
  const std::optional<double> radius = LocalCornerRadius(shape, g, m);
  if (!radius) return false;

  const TRoundBox box{float(m.xx * g.rect.Left + m.x0), float(m.yy * g.rect.Top + m.y0),
                      float(m.xx * g.rect.Right + m.x0), float(m.yy * g.rect.Bottom + m.y0),
                      float(*radius * m.xx)};
  const float halfX = float(g.strokeWidth / 2 * m.xx), halfY = float(g.strokeWidth / 2 * m.yy);
  const TRoundBox reach = g.drawStroke ? Grown(box, halfX, halfY) : box;
  if (reach.Empty() || !std::isfinite(reach.left) || !std::isfinite(reach.right) ||
      !std::isfinite(reach.top) || !std::isfinite(reach.bottom))
    return false;

  cairo_save(cr);
  cairo_identity_matrix(cr);
  double cl, ct, cr2, cb;
  cairo_clip_extents(cr, &cl, &ct, &cr2, &cb);
  const int x0 = int(std::max(std::floor(double(reach.left)), std::floor(cl)));
  const int y0 = int(std::max(std::floor(double(reach.top)), std::floor(ct)));
  const int x1 = int(std::min(std::ceil(double(reach.right)), std::ceil(cr2)));
  const int y1 = int(std::min(std::ceil(double(reach.bottom)), std::ceil(cb)));
  bool drawn = true;
  if (x1 > x0 && y1 > y0) {
    TMask mask(x0, y0, x1 - x0, y1 - y0);
    if (!mask.Valid()) {
      drawn = false;
    } else {
      // The same sources as Cairo's own drawing, one after the other: a translucent stroke lets
      // the fill show through.
      if (g.drawFill && SetBrushSource(cr, shape.Fill(), g.rect, opacity))
        mask.Paint(cr, box, TRoundBox{});
      if (g.drawStroke && SetBrushSource(cr, stroke, g.rect, opacity))
        mask.Paint(cr, reach, Grown(box, -halfX, -halfY));
    }
  }
  cairo_restore(cr);
  return drawn;
}

}  // namespace ui::render
