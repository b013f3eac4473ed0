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
    const std::uint32_t src = Scaled(pixel_, coverage);
    // No byte carries into the next: a premultiplied channel is at most the alpha, and so stays
    // after scaling, and a byte of `dst` scaled by 255 - alpha is at most 255 - alpha.
    return src + Scaled(dst, 255 - (src >> 24));
  }

  // Lays this colour over `count` whole pixels at `pixels`, fully covered: Over of each at 255.
  void OverRun(std::uint8_t* pixels, std::size_t count, TVectors vectors = TVectors::Widest) const;

 private:
  explicit TSolidColor(std::uint32_t pixel) : pixel_(pixel) {}

  // Every byte of `pixel` times `factor` / 255, rounded as the compositor rounds it: t = b * f +
  // 128, then (t + (t >> 8)) >> 8. Red and blue, then alpha and green, share one multiplication:
  // each product stays within its 16 bits.
  static std::uint32_t Scaled(std::uint32_t pixel, std::uint32_t factor) {
    std::uint32_t rb = (pixel & 0xFF00FF) * factor + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    std::uint32_t ag = ((pixel >> 8) & 0xFF00FF) * factor + 0x800080;
    ag = (ag + ((ag >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return rb | ag;
  }

  std::uint32_t pixel_ = 0;
};

}  // namespace ui::render
