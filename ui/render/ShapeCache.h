#pragma once
// Pixels of shapes that the fast renderer drew and that come out the same whatever lies beneath
// them: every pixel they touch they cover wholly with an opaque colour (an upright gradient box on
// whole pixels, say). While such a shape stays as it is, a paint copies its pixels instead of
// rasterizing it again, as when another shape animates over it.
//
// A shape is known by everything its pixels depend on (KeptShapes.h): its outline, brushes, pen
// width, gradient layout, opacity and transform.

#include "ui/base/Affine.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/render/Areas.h"
#include "ui/render/KeptShapes.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Outline.h"

namespace ui::render {

// Everything the fast renderer reads to draw a shape's fill and stroke, as bytes to compare.
std::vector<std::uint8_t> ShapeKey(const TOutline& outline, const TBrush* fill,
                                   const TStrokeBrush* stroke, float width, const TRectF& layout,
                                   float opacity, const TAffine& device);

class TShapeCache {
 public:
  // Taken: drawn over black and over white; usable when every pixel came out alike.
  struct TEntry : TKeptEntry {
    // Rows of touched pixels: pixel x..x+count of row y, their values from `offset` on.
    struct TRun {
      int y, x, count;
      std::size_t offset;
    };
    std::vector<TRun> runs;
    std::vector<std::uint32_t> pixels;
  };

  // The entry of `key`, or a new one (seen once, replacing the least recently used).
  // `fresh` says which.
  TEntry& Find(std::vector<std::uint8_t>&& key, bool& fresh) {
    return entries_.Find(std::move(key), fresh);
  }

  // Keeps in `entry` what the shape drew within `bounds` of two images of the same layout
  // (`stride` bytes a row, pixel (x, y) at row y, column x): one that was all opaque black
  // before it drew, one that was all opaque white. Usable when each pixel came out alike over
  // both, or as each backdrop itself (not touched).
  static void Take(TEntry& entry, const TRectI& bounds, const std::uint8_t* overBlack,
                   const std::uint8_t* overWhite, int stride);

  // Copies a usable entry's pixels onto `pixels` inside `areas`.
  static void CopyOnto(const TEntry& entry, std::uint8_t* pixels, int stride,
                       std::span<const TRectI> areas);

 private:
  TKeptShapes<TEntry, kKeptShapes> entries_;
};

}  // namespace ui::render
