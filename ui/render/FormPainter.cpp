#include "ui/render/FormPainter.h"

#include <algorithm>
#include <cmath>

#include "ui/render/BrushSource.h"
#include "ui/render/ButtonPainter.h"
#include "ui/render/DeviceMatrix.h"
#include "ui/render/ShapePainter.h"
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

class TPainter {
 public:
  TPainter(cairo_t* cr, float scale, std::span<const TRectI> areas)
      : cr_(cr), scale_(scale), areas_(areas) {
    cairo_get_matrix(cr_, &base_);
  }

  void PaintChildren(const TComponent& parent) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
      if (const auto* control = dynamic_cast<const TControl*>(parent.Child(i))) Paint(*control);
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
    cairo_save(cr_);
    cairo_set_matrix(cr_, &*device);
    if (shape)
      PaintShape(cr_, *shape, opacity);
    else
      PaintButton(cr_, *button, opacity, *device);
    cairo_restore(cr_);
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
  cairo_matrix_t base_;
};

void PaintBackground(cairo_t* cr, const TForm& form, float scale) {
  const TAlphaColor bg = TForm::kStyleBackground;
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, RedOf(bg) / 255.0, GreenOf(bg) / 255.0, BlueOf(bg) / 255.0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // The form's own fill (none by default) lies over the style's background.
  if (form.Fill().Kind() == TBrushKind::None) return;
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  const TRectF client = form.ClientRect();
  if (SetBrushSource(cr, form.Fill(), client, 1)) {
    cairo_rectangle(cr, client.Left, client.Top, client.Width(), client.Height());
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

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

  cairo_save(cr);
  cairo_new_path(cr);
  // Whole-pixel rectangles let Cairo clip by region, without coverage masks.
  for (const TRectI& a : painted) cairo_rectangle(cr, a.x, a.y, a.width, a.height);
  cairo_clip(cr);
  PaintBackground(cr, form, scale);
  TPainter(cr, scale, painted).PaintChildren(form);
  cairo_restore(cr);
  return painted;
}

}  // namespace ui::render
