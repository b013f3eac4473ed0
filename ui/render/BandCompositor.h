#pragma once
// Shapes of solid colours composited straight onto an image's pixels, row by row: only the pixels
// a shape covers are visited, those along its edges worked out several at a time in vector
// registers, the wholly covered runs between them laid over eight or four at a time.

#include <cstdint>
#include <span>

#include "ui/render/Coverage.h"
#include "ui/render/SolidColor.h"

namespace ui::render {

// A band of a shape (a fill has no inner box) and the colour it is drawn in.
struct TSolidBand {
  TRoundBox outer, inner;
  TSolidColor color;
};

// Lays `bands`, first to last, over the `width` x `height` block of 32-bit premultiplied pixels
// whose top-left pixel is (x0, y0) and lies at `pixels`; rows are `stride` bytes apart. The result
// is that of compositing each band's colour through the mask RasterizeBand makes for it, one band
// after the other, with TSolidColor's arithmetic; pixels outside the block are not touched.
// `vectors` as TSolidColor::OverRun takes it.
void CompositeBands(std::uint8_t* pixels, int stride, int x0, int y0, int width, int height,
                    std::span<const TSolidBand> bands, TVectors vectors = TVectors::Widest);

}  // namespace ui::render
