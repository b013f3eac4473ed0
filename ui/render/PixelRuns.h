#pragma once
// Runs of 32-bit premultiplied pixels set to one value or laid over with one colour, each in the
// largest vector registers this processor has (vector/Pick.h), and the pixel arithmetic they give
// pixel by pixel.

#include <cstddef>
#include <cstdint>

#include "ui/render/PixelFormula.h"

namespace ui::render {

// Sets the `count` pixels at `pixels` to `pixel`. `pixels` starts on a whole pixel.
void FillRun(std::uint8_t* pixels, std::size_t count, std::uint32_t pixel);

// `color` over each of `count` pixels: OverPixel on each.
void OverRun(std::uint32_t* pixels, int count, std::uint32_t color);

// `color` over each of `count` pixels with the coverage (0..255) of each: OverPixel of MulPixel
// on each. The coverages are read four at a time: up to three past `count` are read too, and play
// no part.
void OverMask(std::uint32_t* pixels, int count, std::uint32_t color, const std::uint8_t* coverage);

}  // namespace ui::render
