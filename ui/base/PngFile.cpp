/*
 * Converts between packed 32-bit pixels and PNG. Writing undoes the premultiplication of each
 * pixel and hands a tightly packed RGBA buffer to the codec; reading decodes from memory into four
 * channels and packs them into words, leaving alpha straight. A codec failure on either side
 * becomes std::runtime_error.
 */
#include "ui/base/PngFile.h"

#include <climits>
#include <memory>
#include <stdexcept>

// The codec is header-only: its implementation is compiled here, once, with nothing it would
// otherwise reach for on its own (standard input and output, its own file opening for reading).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace ui {

namespace {

// The decoded buffer comes from the codec's allocator, so it goes back through stbi_image_free,
// also when the resize below throws.
struct TFreeStb {
  void operator()(unsigned char* p) const { stbi_image_free(p); }
};

}  // namespace

void WritePng(const TImageView& image, const std::string& path) {
  if (image.IsEmpty()) throw std::runtime_error("cannot write " + path + ": the image is empty");
  std::vector<std::uint8_t> rgba(std::size_t(image.width) * std::size_t(image.height) * 4);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      // Divides alpha back out, with a / 2 added to round to nearest: c = 64 at a = 128 gives
      // (16320 + 64) / 128 = 128.
      auto straight = [a](std::uint32_t c) -> std::uint8_t {
        if (a == 0) return 0;
        const std::uint32_t v = (c * 255 + a / 2) / a;
        // A colour above its alpha would wrap in the byte: c = 200 at a = 100 gives 510, stored as
        // 254 without the cap.
        return std::uint8_t(v > 255 ? 255 : v);
      };
      *out++ = straight((p >> 16) & 0xFF);
      *out++ = straight((p >> 8) & 0xFF);
      *out++ = straight(p & 0xFF);
      *out++ = std::uint8_t(a);
    }
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, rgba.data(), 4 * image.width))
    throw std::runtime_error("cannot write " + path);
}

TStraightPixels ReadPng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > std::size_t(INT_MAX)) throw std::runtime_error("PNG file too large");
  int width = 0, height = 0, channels = 0;
  // STBI_rgb_alpha forces four bytes per pixel whatever the file holds; `channels` only receives
  // the file's own count.
  const std::unique_ptr<unsigned char, TFreeStb> rgba(stbi_load_from_memory(
      bytes.data(), int(bytes.size()), &width, &height, &channels, STBI_rgb_alpha));
  if (!rgba) throw std::runtime_error(std::string("not a PNG file: ") + stbi_failure_reason());
  TStraightPixels image{width, height, {}};
  image.pixels.resize(std::size_t(width) * std::size_t(height));
  const unsigned char* in = rgba.get();
  for (std::uint32_t& p : image.pixels) {
    // The bytes arrive as R, G, B, A. Widening to unsigned first keeps an alpha of 128 or more out
    // of an int's sign bit.
    p = std::uint32_t(in[3]) << 24 | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
    in += 4;
  }
  return image;
}

}  // namespace ui
