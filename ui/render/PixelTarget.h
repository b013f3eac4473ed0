#pragma once
// The window's pixels as the painter writes them itself, without Cairo: a 32-bit image and the
// whole-pixel rectangles it may write in.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ui::render {

// A rectangle of whole physical pixels.
struct TRectI {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const TRectI&, const TRectI&) = default;
};

// Native 32-bit premultiplied pixels, alpha (or, without alpha, an unused byte) in the top byte;
// rows are `stride` bytes apart. Nothing outside `clip` is written.
struct TPixelTarget {
  std::uint8_t* data = nullptr;
  int stride = 0, width = 0, height = 0;
  // Whether the top byte is alpha (else it is unused and written as Cairo writes it).
  bool alpha = true;
  std::span<const TRectI> clip;
};

// The pixels that `rects` cover, as rectangles that do not overlap: those a painter writing pixels
// itself goes through, so that it lays a translucent colour over each pixel once. Bands of rows
// where the same columns are covered, each split into its runs of columns.
std::vector<TRectI> Disjoint(std::span<const TRectI> rects);

// The pixels of `surface`, flushed for writing, with no clip yet: when it is a 32-bit image whose
// pixels are its device's (no device offset or scale). Nothing for any other surface.
std::optional<TPixelTarget> ImagePixels(cairo_surface_t* surface);

}  // namespace ui::render
