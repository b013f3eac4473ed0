#pragma once
// The pixel arithmetic of the fast renderer, one pixel at a time: what every form of the vector
// code (vector/) computes, and what the tests hold each of them to.

#include <cstdint>

namespace ui::render {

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

}  // namespace ui::render
