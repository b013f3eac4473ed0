#pragma once
// The pixels of a shape that come out the same whatever lies beneath it: every pixel it touches it
// covers wholly with an opaque colour (an upright gradient box on whole pixels, say). While such a
// shape stays as it is, in its paints too (PaintKey), a paint copies its pixels instead of drawing
// it again, as when another shape animates over it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/render/Areas.h"

namespace ui::render {

struct TKeptPixels {
  // Taken: drawn over black and over white; usable when every pixel came out alike.
  bool taken = false, usable = false;
  // Rows of touched pixels: pixel x..x+count of row y, their values from `offset` on.
  struct TRun {
    int y, x, count;
    std::size_t offset;
  };
  std::vector<TRun> runs;
  std::vector<std::uint32_t> pixels;

  // Keeps what the shape drew within `bounds` of two images of the same layout (`stride` bytes a
  // row, pixel (x, y) at row y, column x): one that was all opaque black before it drew, one that
  // was all opaque white. Usable when each pixel came out alike over both, or as each backdrop
  // itself (not touched).
  void Take(const TRectI& bounds, const std::uint8_t* overBlack, const std::uint8_t* overWhite,
            int stride);

  // Copies the pixels of a usable one onto `pixels` inside `areas`.
  void CopyOnto(std::uint8_t* pixels, int stride, std::span<const TRectI> areas) const;
};

}  // namespace ui::render
