#pragma once
// The edges of a band's row laid over eight pixels at a time, on processors with 256-bit integer
// vectors: most stretches along a stroke's edges fit one step instead of two.

#include <cstdint>

#include "ui/render/Coverage.h"

namespace ui::render {

// Columns [begin, end) of a row.
struct TStretch {
  int begin, end;
};

// Lays the premultiplied `color` (see TSolidColor) over the pixels of each of the `count`
// stretches at the coverages of `row`, with TSolidColor's arithmetic. The row's pixels start at
// `line` with column `x0` and end before column `x1`. The stretches lie within the row's `any`
// span and clear of its `innerFull` span, left to right. Only where HasWideVectors (see
// WideLanes.h).
void OverEdgesWide(std::uint8_t* line, int x0, int x1, const TBandRow& row,
                   const TStretch* stretches, int count, std::uint32_t color);

}  // namespace ui::render
