#include "ui/render/FormPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "ui/render/BrushSource.h"
#include "ui/render/ButtonPainter.h"
#include "ui/render/DeviceMatrix.h"
#include "ui/render/PixelRuns.h"
#include "ui/render/ShapeGeometry.h"
#include "ui/render/ShapePainter.h"
#include "ui/render/ShapeSnapshot.h"
#include "ui/render/SolidShapePainter.h"
#include "ui/scene/Button.h"
#include "ui/scene/Form.h"
#include "ui/scene/Shape.h"

namespace ui::render {

TRectI SnapOutward(const TRectF& r, float scale, int maxX, int maxY) {
  const double s = scale;
  const double l = std::max(0.0, std::floor(r.Left * s)), t = std::max(0.0, std::floor(r.Top * s));
  const double rr = std::min(double(maxX), std::ceil(r.Right * s));
  const double b = std::min(double(maxY), std::ceil(r.Bottom * s));
  // Also rejects not-a-number edges, which fail every comparison.
  if (!(rr > l) || !(b > t)) return {};
  return {int(l), int(t), int(rr - l), int(b - t)};
}

namespace {

// The pixels of the image `cr` draws on, when the painter may write them itself: a 32-bit image
// whose pixels are those of `cr`'s user space (no device offset or scale, the identity matrix),
// which the caller has not clipped.
std::optional<TPixelTarget> PixelTarget(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || m.x0 != 0 || m.y0 != 0)
    return std::nullopt;
  // Inside a group Cairo draws on a surface of its own.
  std::optional<TPixelTarget> target = ImagePixels(cairo_get_group_target(cr));
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_clip_extents(cr, &left, &top, &right, &bottom);
  if (target && (left > 0 || top > 0 || right < target->width || bottom < target->height))
    return std::nullopt;
  return target;
}

// Lays the opaque colour `pixel` over every pixel of the target's clip.
void FillPixels(const TPixelTarget& target, std::uint32_t pixel) {
  for (const TRectI& a : target.clip) {
    for (int y = a.y; y < a.y + a.height; ++y)
      FillRun(target.data + std::ptrdiff_t(y) * target.stride + 4 * std::ptrdiff_t(a.x),
              std::size_t(a.width), pixel);
  }
}

// Paints the controls. Where the painter can write the target's pixels itself (solid shapes, the
// background, controls kept as pixels), Cairo is not involved at all; Cairo's clip to the areas is
// set up only for the first control that Cairo has to draw.
class TPainter {
 public:
  // `maxX` and `maxY`: the client area's far corner in physical pixels.
  TPainter(cairo_t* cr, float scale, std::span<const TRectI> areas,
           const std::optional<TPixelTarget>& pixels, int maxX, int maxY)
      : cr_(cr), scale_(scale), areas_(areas), pixels_(pixels), maxX_(maxX), maxY_(maxY) {
    cairo_get_matrix(cr_, &base_);
  }
  ~TPainter() {
    if (clipped_) cairo_restore(cr_);
  }
  TPainter(const TPainter&) = delete;
  TPainter& operator=(const TPainter&) = delete;

  void PaintBackground(const TForm& form) {
    const TAlphaColor bg = TForm::kStyleBackground;
    if (pixels_ && form.Fill().Kind() == TBrushKind::None) {
      // Cairo's own conversion of an 8-bit channel through 16 bits gives the channel back.
      FillPixels(*pixels_, 0xFF000000u | (bg & 0xFFFFFFu));
      return;
    }
    Clip();
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, RedOf(bg) / 255.0, GreenOf(bg) / 255.0, BlueOf(bg) / 255.0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    // The form's own fill (none by default) lies over the style's background.
    if (form.Fill().Kind() == TBrushKind::None) return;
    cairo_save(cr_);
    cairo_scale(cr_, scale_, scale_);
    const TRectF client = form.ClientRect();
    if (SetBrushSource(cr_, form.Fill(), client, 1)) {
      cairo_rectangle(cr_, client.Left, client.Top, client.Width(), client.Height());
      cairo_fill(cr_);
    }
    cairo_restore(cr_);
  }

  void PaintChildren(const TComponent& parent) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
      if (const auto* control = parent.Child(i)->AsControl()) Paint(*control);
  }

 private:
  void Paint(const TControl& control) {
    if (!control.Visible()) return;
    // A control that misses the areas may still have children that reach into them.
    if (MeetsAreas(control.UpdateRect())) PaintSelf(control);
    PaintChildren(control);
  }

  void PaintSelf(const TControl& control) {
    const float opacity = control.AbsoluteOpacity();
    if (!(opacity > 0)) return;
    const auto* shape = dynamic_cast<const TShape*>(&control);
    const auto* button = shape ? nullptr : dynamic_cast<const TButton*>(&control);
    if (!shape && !button) return;
    const std::optional<cairo_matrix_t> device =
        DeviceMatrix(control.AbsoluteMatrix(), scale_, base_);
    if (!device) return;  // collapsed to nothing: there is nothing to see
    if (shape && pixels_ && PaintShapeOnPixels(*shape, *device, opacity)) return;
    Clip();
    cairo_save(cr_);
    cairo_set_matrix(cr_, &*device);
    if (shape)
      PaintShape(cr_, *shape, opacity);
    else
      PaintButton(cr_, *button, opacity, *device);
    cairo_restore(cr_);
  }

  bool PaintShapeOnPixels(const TShape& shape, const cairo_matrix_t& device, float opacity) {
    const TShapeGeometry g = ComputeShapeGeometry(shape.ShapeRect(), shape.Fill(), shape.Stroke());
    if (!g.drawFill && !g.drawStroke) return true;
    if (PaintSolidShapeOnPixels(*pixels_, shape, g, device, opacity)) return true;
    const TRectI bounds = SnapOutward(shape.UpdateRect(), scale_, maxX_, maxY_);
    return PaintFromSnapshot(*pixels_, pixels_->alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                             shape, device, opacity, bounds,
                             [&](cairo_t* cr) { PaintShape(cr, shape, opacity); });
  }

  // Limits Cairo's drawing to the areas, once: whole-pixel rectangles let Cairo clip by region,
  // without coverage masks.
  void Clip() {
    if (clipped_) return;
    clipped_ = true;
    cairo_save(cr_);
    cairo_new_path(cr_);
    for (const TRectI& a : areas_) cairo_rectangle(cr_, a.x, a.y, a.width, a.height);
    cairo_clip(cr_);
  }

  // Compared in physical pixels: the background was laid over the whole snapped areas, so a
  // control reaching only into the part added by snapping must be drawn again too.
  bool MeetsAreas(const TRectF& r) const {
    const double l = r.Left * double(scale_), t = r.Top * double(scale_);
    const double rr = r.Right * double(scale_), b = r.Bottom * double(scale_);
    for (const TRectI& a : areas_)
      if (l < a.x + a.width && a.x < rr && t < a.y + a.height && a.y < b) return true;
    return false;
  }

  cairo_t* cr_;
  float scale_;
  std::span<const TRectI> areas_;
  const std::optional<TPixelTarget>& pixels_;
  int maxX_, maxY_;
  cairo_matrix_t base_;
  bool clipped_ = false;
};

}  // namespace

std::vector<TRectI> PaintForm(cairo_t* cr, TForm& form, std::span<const TRectF> dirty,
                              float scale) {
  std::vector<TRectI> painted;
  if (!(scale > 0) || !std::isfinite(scale)) return painted;
  const int maxX = int(std::ceil(form.ClientWidth() * double(scale)));
  const int maxY = int(std::ceil(form.ClientHeight() * double(scale)));
  painted.reserve(dirty.size());
  for (const TRectF& r : dirty) {
    const TRectI area = SnapOutward(r, scale, maxX, maxY);
    if (area.width > 0) painted.push_back(area);
  }
  if (painted.empty()) return painted;

  std::optional<TPixelTarget> pixels = PixelTarget(cr);
  // Marked areas may overlap; the painter's own compositing must meet each pixel once. (Cairo's
  // clip merges them by itself.)
  std::vector<TRectI> disjoint;
  if (pixels) {
    disjoint = Disjoint(painted);
    pixels->clip = disjoint;
  }
  {
    TPainter painter(cr, scale, painted, pixels, maxX, maxY);
    painter.PaintBackground(form);
    painter.PaintChildren(form);
  }
  if (pixels) {
    cairo_surface_t* surface = cairo_get_group_target(cr);
    for (const TRectI& a : painted)
      cairo_surface_mark_dirty_rectangle(surface, a.x, a.y, a.width, a.height);
  }
  return painted;
}

}  // namespace ui::render
