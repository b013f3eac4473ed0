#pragma once
// A solid colour composited source-over straight onto 32-bit premultiplied pixels, with the same
// integer arithmetic as Cairo's image compositor, so that a shape drawn here cannot be told from
// one drawn through a coverage mask by Cairo.

#include <cstddef>
#include <cstdint>

#include "ui/render/PixelRuns.h"

namespace ui::render {

// Pixels are native 32-bit words with alpha in the top byte (Cairo's ARGB32, and RGB24 whose top
// byte is unused); all four bytes are treated alike, so the byte order does not matter.
class TSolidColor {
 public:
  TSolidColor() = default;
  // From unpremultiplied channels 0..1 as a Cairo solid source holds them (values outside are
  // clamped, as Cairo does): premultiplied, to 16 bits with rounding, then the top 8 bits.
  static TSolidColor FromRgba(double red, double green, double blue, double alpha);

  std::uint32_t Pixel() const { return pixel_; }
  std::uint8_t Alpha() const { return std::uint8_t(pixel_ >> 24); }

  // `dst` with this colour laid over it at `coverage` (0..255): the colour scaled by the coverage,
  // then added to `dst` scaled by the complement of the scaled alpha, each product rounded.
  std::uint32_t Over(std::uint32_t dst, std::uint8_t coverage) const {
    // No byte carries into the next: a premultiplied channel is at most the alpha, and so stays
    // after scaling, and a byte of `dst` scaled by 255 - alpha is at most 255 - alpha.
    return OverPixel(MulPixel(pixel_, coverage), dst);
  }

  // Lays this colour over `count` whole pixels at `pixels`, fully covered: Over of each at 255.
  void OverRun(std::uint8_t* pixels, std::size_t count, TVectors vectors = TVectors::Widest) const;

 private:
  explicit TSolidColor(std::uint32_t pixel) : pixel_(pixel) {}

  std::uint32_t pixel_ = 0;
};

}  // namespace ui::render
