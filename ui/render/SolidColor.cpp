#include "ui/render/SolidColor.h"

#include <algorithm>

namespace ui::render {
namespace {

// Not-a-number counts as 0.
double Unit(double v) {
  return v > 0 ? std::min(v, 1.0) : 0.0;
}

std::uint32_t Byte(double v) {
  return std::uint32_t(v * 65535.0 + 0.5) >> 8;
}

}  // namespace

TSolidColor TSolidColor::FromRgba(double red, double green, double blue, double alpha) {
  const double a = Unit(alpha);
  return TSolidColor(Byte(a) << 24 | Byte(Unit(red) * a) << 16 | Byte(Unit(green) * a) << 8 |
                     Byte(Unit(blue) * a));
}

void TSolidColor::OverRun(std::uint8_t* pixels, std::size_t count, TVectors vectors) const {
  if (Alpha() == 0) return;  // clear: every pixel stays as it is
  if (Alpha() == 255) {
    FillRun(pixels, count, pixel_);
    return;
  }
  // Rows of an image start on whole pixels.
  ui::render::OverRun(reinterpret_cast<std::uint32_t*>(pixels), int(count), pixel_, vectors);
}

}  // namespace ui::render
