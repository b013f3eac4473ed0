#pragma once
// PNG files of images: what screenshots and recordings are written as, and what icons are read
// from.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/base/Image.h"

namespace ui {

// Writes `image` (premultiplied, as drawn) to `path` as 8-bit RGBA with straight alpha. Throws
// std::runtime_error naming the path when the file cannot be written.
void WritePng(const TImageView& image, const std::string& path);

// Pixels with straight (not premultiplied) alpha, 0xAARRGGBB, row after row.
struct TStraightPixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The pixels of the PNG file held in `bytes`. Throws std::runtime_error saying why when they are
// not one.
TStraightPixels ReadPng(std::span<const std::uint8_t> bytes);

}  // namespace ui
