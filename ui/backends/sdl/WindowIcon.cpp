/*
 * Decodes a PNG, copies its pixels into a temporary SDL surface and sets that as the window's
 * icon.
 */
#include "ui/backends/sdl/WindowIcon.h"

#include <cstring>
#include <stdexcept>

#include "ui/backends/sdl/SdlLibrary.h"
#include "ui/base/PngFile.h"

namespace ui::sdl {

void SetWindowIcon(SDL_Window* window, std::span<const std::uint8_t> png) {
  if (!window || png.empty()) return;
  TStraightPixels image;
  try {
    image = ReadPng(png);
  } catch (const std::runtime_error&) {
    return;  // the window keeps the window system's own icon
  }
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  // Row by row, since the decoded rows are packed while SDL's pitch, counted in bytes, may exceed
  // width * 4.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch,
                image.pixels.data() + std::size_t(y) * std::size_t(image.width),
                std::size_t(image.width) * 4);
  SDL_SetWindowIcon(window, icon);
  // SDL has made its own copy of the icon by now.
  SDL_FreeSurface(icon);
}

}  // namespace ui::sdl
