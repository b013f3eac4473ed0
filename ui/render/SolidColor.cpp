#include "ui/render/SolidColor.h"

#include <algorithm>
#include <cstring>

#include "ui/render/PixelLanes.h"
#include "ui/render/PixelRuns.h"
#include "ui/render/VectorCode.h"
#include "ui/render/WideLanes.h"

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
  const std::uint32_t complement = 255 - Alpha();
  if (complement == 255) return;  // clear: every pixel stays as it is
  if (complement == 0) {
    FillRun(pixels, count, pixel_);
    return;
  }
  // The renderer's run, eight pixels at a time (rows of an image start on whole pixels).
  if (vectors == TVectors::Widest && HasWideVectors())
    return ui::render::OverRun(reinterpret_cast<std::uint32_t*>(pixels), int(count), pixel_);
  std::size_t i = 0;
#if BRINDLOW_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i color = _mm_set1_epi32(int(pixel_));
  const __m128i times = _mm_set1_epi16(std::int16_t(complement));
  for (; i < count; i += 4) {
    const lanes::TFourPixels four(pixels + 4 * i, count - i);
    const __m128i low = lanes::Times(_mm_unpacklo_epi8(four.Value(), zero), times);
    const __m128i high = lanes::Times(_mm_unpackhi_epi8(four.Value(), zero), times);
    // No byte overflows: see Over.
    four.Store(_mm_add_epi8(_mm_packus_epi16(low, high), color));
  }
#else
  for (; i < count; ++i) {
    std::uint32_t dst;
    std::memcpy(&dst, pixels + 4 * i, 4);
    dst = pixel_ + Scaled(dst, complement);
    std::memcpy(pixels + 4 * i, &dst, 4);
  }
#endif
}

}  // namespace ui::render
