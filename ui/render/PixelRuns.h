#pragma once
// Runs of 32-bit premultiplied pixels set to one value or laid over with one colour, with the
// widest registers the processor has, and the pixel arithmetic they share with the rest of the
// renderer.

#include <cstddef>
#include <cstdint>

namespace ui::render {

// The vector registers the pixel loops use: the widest this processor has, or only those every
// processor of its kind has. Both give the same pixels; tests check that they do.
enum class TVectors { Widest, Baseline };

// x * a / 255 for each of the four bytes of `x`, rounded as the compositor of the reference
// renderer rounds.
inline std::uint32_t MulPixel(std::uint32_t x, std::uint32_t a) {
  std::uint32_t rb = (x & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((x >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// `source` over `dest`.
inline std::uint32_t OverPixel(std::uint32_t source, std::uint32_t dest) {
  return source + MulPixel(dest, 255 - (source >> 24));
}

// Sets the `count` pixels at `pixels` to `pixel`.
void FillRun(std::uint8_t* pixels, std::size_t count, std::uint32_t pixel);

// `color` over each of `count` pixels: OverPixel on each.
void OverRun(std::uint32_t* pixels, int count, std::uint32_t color,
             TVectors vectors = TVectors::Widest);

}  // namespace ui::render
