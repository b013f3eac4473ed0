#pragma once
// TAlphaColor: 32-bit ARGB, alpha in the most significant byte, written 0xAARRGGBB.

#include <cstdint>

namespace ui {

using TAlphaColor = std::uint32_t;

namespace TAlphaColors {
inline constexpr TAlphaColor Null = 0x00000000;
inline constexpr TAlphaColor Black = 0xFF000000;
inline constexpr TAlphaColor White = 0xFFFFFFFF;
inline constexpr TAlphaColor Blue = 0xFF0000FF;
inline constexpr TAlphaColor Red = 0xFFFF0000;
inline constexpr TAlphaColor Cyan = 0xFF00FFFF;
inline constexpr TAlphaColor Yellow = 0xFFFFFF00;
}  // namespace TAlphaColors

constexpr std::uint8_t AlphaOf(TAlphaColor c) {
  return c >> 24;
}
constexpr std::uint8_t RedOf(TAlphaColor c) {
  return (c >> 16) & 0xFF;
}
constexpr std::uint8_t GreenOf(TAlphaColor c) {
  return (c >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(TAlphaColor c) {
  return c & 0xFF;
}
constexpr TAlphaColor MakeColor(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (TAlphaColor(a & 0xFF) << 24) | (TAlphaColor(r & 0xFF) << 16) |
         (TAlphaColor(g & 0xFF) << 8) | TAlphaColor(b & 0xFF);
}

}  // namespace ui
