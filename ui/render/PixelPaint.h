#pragma once
// What the fast renderer lays on a run of pixels: one premultiplied colour, a linear gradient
// whose parameter is an affine function of the device position, or a radial one whose parameter
// is a distance from the layout's middle, worked out pixel by pixel; composited source-over with a
// coverage. Pixels are native 32-bit premultiplied ARGB.

#include "ui/base/Affine.h"

#include <array>
#include <cstdint>
#include <memory>

#include "ui/base/Geometry.h"
#include "ui/render/PixelRuns.h"
#include "ui/scene/Brush.h"

namespace ui::render {

// A colour with its alpha multiplied by `opacity`, premultiplied, through 16 bits per channel as
// the reference renderer converts colours, so that a solid colour comes out the same in both.
std::uint32_t PremultipliedColor(TAlphaColor color, double opacity);

// The colours along a gradient, made once for its points and an opacity.
struct TRamp;

class TPixelPaint {
 public:
  // The paint of `brush` laid out on `layout` under `device`, or false in `Paints()` for a brush
  // that paints nothing (kind None or not drawn, a gradient of fewer than two points, a radial
  // one on a layout of no width or height or under a device that collapses the plane). A radial
  // gradient runs from the layout's middle (parameter 0) out to the ellipse inscribed in it (1),
  // stretched to its shape, with its end colours beyond.
  TPixelPaint(const TBrush& brush, const TRectF& layout, float opacity, const TAffine& device);

  bool Paints() const { return kind_ != TKind::Nothing; }
  // Whether every colour it lays is opaque: what it wholly covers does not show.
  bool Opaque() const { return opaque_; }

  // Steps of the gradient's parameter: fine enough that neighbours differ by at most one level.
  static constexpr int kSteps = 1023;

  // Lays the paint over `count` pixels from `row` (pixel x of row y) with `coverage` (0..255).
  void Span(std::uint32_t* row, int x, int y, int count, std::uint32_t coverage) const;
  // The same with a coverage per pixel, read four at a time: up to three bytes past `count` are
  // read too, and play no part.
  void Mask(std::uint32_t* row, int x, int y, int count, const std::uint8_t* coverage) const;
  // `under` with its coverages, then `over` with theirs, pixel by pixel: as two Masks, with each
  // pixel read and written once.
  static void MaskTwice(const TPixelPaint& under, const std::uint8_t* underCoverage,
                        const TPixelPaint& over, const std::uint8_t* overCoverage,
                        std::uint32_t* row, int x, int y, int count);

 private:
  enum class TKind { Nothing, Solid, Linear, Radial };
  // Calls `use` with the colours of the pixels from (x, y) along the row, as a function from the
  // offset of a group of four to the vector layer's colours of that group; not for Nothing.
  template <class TUse>
  void ForColors(int x, int y, TUse&& use) const;
  TKind kind_ = TKind::Nothing;
  std::uint32_t color_ = 0;
  bool opaque_ = false;
  // Span for a radial gradient.
  void RadialSpan(std::uint32_t* pixels, int x, int y, int count, std::uint32_t coverage) const;
  // A linear gradient's parameter u = ux * x + uy * y + u0 at a pixel's centre (x + 0.5, y + 0.5).
  double ux_ = 0, uy_ = 0, u0_ = 0;
  // A radial gradient's: the distance from the origin of the point this maps a pixel's centre to,
  // in steps of the ramp.
  TAffine toCircle_;
  // Kept from paint to paint: an animation changes a gradient's colours far less often than it
  // repaints it. Held here too, so that making other paints meanwhile cannot free it.
  std::shared_ptr<const TRamp> rampHolder_;
  const std::uint32_t* ramp_ = nullptr;
};

}  // namespace ui::render
