/*
 * Decodes a PNG held in memory through Cairo, rewrites its pixels row by row into an SDL surface
 * and hands that to the window. Cairo pulls the bytes through a callback, whose cursor lives on
 * the caller's stack while the decode runs. When decoding fails, the window's icon is left alone.
 */
#include "ui/backends/sdl/WindowIcon.h"

#include <cairo.h>
#include "ui/backends/sdl/SdlLibrary.h"

#include <algorithm>
#include <cstring>

namespace ui::sdl {
namespace {

struct TPngSource {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<TPngSource*>(closure);
  // The offset never passes the size, so the subtraction cannot wrap; a request beyond the end
  // fails whole instead of copying a part.
  if (length > source->bytes.size() - source->offset) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, source->bytes.data() + source->offset, length);
  source->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// Cairo keeps colours multiplied by alpha; SDL's icons take them straight.
std::uint32_t Unpremultiply(std::uint32_t pixel) {
  const std::uint32_t a = pixel >> 24;
  if (a == 0) return 0;
  if (a == 255) return pixel;
  auto channel = [a](std::uint32_t c) {
    // Adding a / 2 rounds to nearest: with a = 128, c = 64 gives (16320 + 64) / 128 = 128. The cap
    // holds a channel larger than its alpha to 255.
    return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
  };
  return (a << 24) | (channel((pixel >> 16) & 0xFF) << 16) | (channel((pixel >> 8) & 0xFF) << 8) |
         channel(pixel & 0xFF);
}

}  // namespace

void SetWindowIcon(SDL_Window* window, std::span<const std::uint8_t> png) {
  if (!window || png.empty()) return;
  TPngSource source{png};
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(&ReadPng, &source);
  // Cairo reports failure through an error surface, not null, so that is destroyed too.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* pixels = cairo_image_surface_get_data(image);
  const cairo_format_t format = cairo_image_surface_get_format(image);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon && pixels && (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
    for (int y = 0; y < height; ++y) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(pixels + y * stride);
      auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) +
                                                  y * icon->pitch);
      // The top byte of an RGB24 pixel is undefined, so it is set to opaque.
      for (int x = 0; x < width; ++x)
        to[x] = format == CAIRO_FORMAT_RGB24 ? (from[x] | 0xFF000000u) : Unpremultiply(from[x]);
    }
    SDL_SetWindowIcon(window, icon);
  }
  if (icon) SDL_FreeSurface(icon);
  cairo_surface_destroy(image);
}

}  // namespace ui::sdl
