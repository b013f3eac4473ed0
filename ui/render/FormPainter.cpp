#include "ui/render/FormPainter.h"

#include <cmath>

#include "ui/render/DeviceMatrix.h"
#include "ui/render/Renderer.h"
#include "ui/scene/Canvas.h"
#include "ui/scene/Form.h"

namespace ui::render {

namespace {

constexpr std::size_t kFetchAhead = 4;

// What a paint reads of a control: its placement, and the brushes and outline settings of a shape
// that follow it (a prefetch past the end of a smaller object is harmless).
void FetchAhead(const TControl& control) {
  const char* bytes = reinterpret_cast<const char*>(&control);
  for (std::size_t line = 0; line < kControlBytesDrawn; line += 64)
    __builtin_prefetch(bytes + line);
}

class TPainter final : public TCanvas {
 public:
  TPainter(TRenderer& renderer, float scale, std::span<const TRectI> areas)
      : renderer_(renderer), scale_(scale), areas_(areas) {}

  void PaintBackground(const TForm& form) {
    renderer_.Clear(form.StyleBackground());
    // The form's own fill (none by default) lies over the style's background.
    if (form.Fill().Kind() == TBrushKind::None) return;
    const TRectF client = form.ClientRect();
    renderer_.Fill(TOutline::Box(client), form.Fill(), client, 1, TAffine::Scaling(scale_, scale_));
  }

  // Only the controls the form finds under the areas are visited: a frame that changes a few
  // controls of many costs what those few cost.
  void PaintControls(TForm& form) {
    std::vector<TRectF> logical;
    logical.reserve(areas_.size());
    // Grown by a logical pixel so that rounding on the way back to logical units loses no
    // control at an area's edge; the exact test below decides.
    for (const TRectI& a : areas_)
      logical.push_back(TRectF{float(a.x / double(scale_)), float(a.y / double(scale_)),
                               float((a.x + a.width) / double(scale_)),
                               float((a.y + a.height) / double(scale_))}
                            .Inflated(1, 1));
    const std::vector<TControl*> controls = form.ControlsUnder(logical);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      // Where thousands are drawn, asking for the controls a few places ahead hides most of the
      // wait for each one's first reads.
      if (i + kFetchAhead < controls.size()) FetchAhead(*controls[i + kFetchAhead]);
      if (MeetsAreas(controls[i]->UpdateRect())) PaintSelf(*controls[i]);
    }
  }

  const TAffine& Device() const override { return device_; }

  void FillAndStroke(const TOutline& outline, const TBrush* fill, const TStrokeBrush* stroke,
                     float width, const TRectF& layout, float opacity,
                     const TAffine& device) override {
    renderer_.FillAndStroke(outline, fill, stroke, width, layout, opacity, device);
  }

 private:
  void PaintSelf(const TControl& control) {
    const float opacity = control.AbsoluteOpacity();
    if (!(opacity > 0)) return;
    const std::optional<TAffine> device = DeviceMatrix(control.AbsoluteMatrix(), scale_);
    if (!device) return;  // collapsed to nothing: there is nothing to see
    device_ = *device;
    control.Draw(*this, opacity);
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

  TRenderer& renderer_;
  float scale_;
  std::span<const TRectI> areas_;
  TAffine device_;
};

}  // namespace

std::vector<TRectI> PaintForm(TRenderer& renderer, const TImageView& target, TForm& form,
                              std::span<const TRectF> dirty, float scale) {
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

  renderer.Begin(target, painted);
  try {
    TPainter painter(renderer, scale, painted);
    painter.PaintBackground(form);
    painter.PaintControls(form);
  } catch (...) {
    renderer.End();
    throw;
  }
  renderer.End();
  return painted;
}

std::vector<TRectI> PaintForm(const TImageView& target, TForm& form, std::span<const TRectF> dirty,
                              float scale) {
  return PaintForm(DefaultRenderer(), target, form, dirty, scale);
}

}  // namespace ui::render
