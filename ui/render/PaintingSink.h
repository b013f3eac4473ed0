#pragma once
// Where the fast renderer's sweeps and kept coverage end: the paints of a shape's layers laid over
// the coverage handed out, the first layer first, inside the areas of the paint.

#include <array>
#include <cstdint>
#include <span>

#include "ui/render/Areas.h"
#include "ui/render/PixelPaint.h"

namespace ui::render {

// Lays the paints of the layers over the rasterizer's coverage, the first layer first, inside the
// paint's areas.
template <int kLayers>
struct TPaintingSink {
  std::uint8_t* pixels;
  int stride;
  std::span<const TRectI> areas;  // disjoint: each pixel of a run is laid over once
  std::array<const TPixelPaint*, kLayers> paints;
  // Whether everything handed out lies within one of the areas.
  bool within = false;
  template <class TRun>
  [[gnu::always_inline]] void InAreas(int y, int x, int count, TRun&& run) const {
    if (within) return run(x, count);
    ForEachInAreas(areas, y, x, count, run);
  }
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * stride);
  }
  [[gnu::always_inline]] void Span(int y, int x, int count,
                                   const std::array<std::uint32_t, kLayers>& alpha) const {
    // Under the last layer wholly covered with an opaque paint nothing shows.
    int first = 0;
    for (int l = kLayers - 1; l > 0; --l)
      if (alpha[l] == 255 && paints[l]->Opaque()) {
        first = l;
        break;
      }
    InAreas(y, x, count, [&](int from, int n) {
      for (int l = first; l < kLayers; ++l)
        if (alpha[l] > 0) paints[l]->Span(Row(y), from, y, n, alpha[l]);
    });
  }
  [[gnu::always_inline]] void Mask(int y, int x, int count,
                                   const std::array<const std::uint8_t*, kLayers>& masks) const {
    InAreas(y, x, count, [&](int from, int n) {
      if constexpr (kLayers == 2) {
        if (masks[0] && masks[1])
          return TPixelPaint::MaskTwice(*paints[0], masks[0] + (from - x), *paints[1],
                                        masks[1] + (from - x), Row(y), from, y, n);
      }
      for (int l = 0; l < kLayers; ++l)
        if (masks[l]) paints[l]->Mask(Row(y), from, y, n, masks[l] + (from - x));
    });
  }
};

}  // namespace ui::render
