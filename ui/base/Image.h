#pragma once
// Pixels in memory as the renderers write them and the backends present them: 32 bits a pixel,
// premultiplied ARGB in the machine's byte order (0xAARRGGBB read as one std::uint32_t, so blue
// comes first in memory on a little-endian machine), rows `stride` bytes apart.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ui {

// Borrowed pixels: whoever made the view keeps them alive while it is used.
struct TImageView {
  std::uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // bytes from one row to the next, at least 4 * width

  bool IsEmpty() const { return !pixels || width <= 0 || height <= 0; }
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * stride);
  }
  // Pixel (x, y); both must lie within the image.
  std::uint32_t& At(int x, int y) const { return Row(y)[x]; }
  std::size_t Bytes() const { return std::size_t(stride) * std::size_t(height); }
};

// Pixels of its own, all 0 (transparent black) when made.
class TImage {
 public:
  TImage() = default;
  // An image of `width` x `height` pixels; nothing for a size of 0 or less.
  TImage(int width, int height)
      : width_(width > 0 && height > 0 ? width : 0),
        height_(width_ > 0 ? height : 0),
        pixels_(width_ > 0 ? std::make_unique<std::uint32_t[]>(std::size_t(width_) * height_)
                           : nullptr) {}

  TImageView View() const {
    return {reinterpret_cast<std::uint8_t*>(pixels_.get()), width_, height_, 4 * width_};
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0; }

 private:
  int width_ = 0, height_ = 0;
  std::unique_ptr<std::uint32_t[]> pixels_;
};

}  // namespace ui
