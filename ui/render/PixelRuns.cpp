#include "ui/render/PixelRuns.h"

#include <algorithm>
#include <cstring>

#include "ui/render/vector/Avx2.h"
#include "ui/render/vector/Pick.h"
#include "ui/render/vector/Sse2.h"

namespace ui::render {
namespace {

#if BRINDLOW_WIDE
// Eight pixels at a time; leaves the last zero to seven and returns how many it has done. The
// pixels of a repaint are mostly no longer in this processor's cache when it starts: 32-byte
// stores take them back in about 60 % of the time that 16-byte ones do.
BRINDLOW_WIDE_CODE std::size_t FillRunWide(std::uint8_t* pixels, std::size_t count,
                                           std::uint32_t pixel) {
  const __m256i value = _mm256_set1_epi32(int(pixel));
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 4 * i), value);
  return i;
}

// OverRun eight pixels at a time, as the same byte arithmetic; leaves the last zero to seven and
// returns how many it has done. Unpacking and packing again each within its half of the registers
// keeps the pixels in their order.
BRINDLOW_WIDE_CODE int OverRunWide(std::uint32_t* pixels, int count, std::uint32_t color) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i source = _mm256_set1_epi32(int(color));
  const __m256i keep = _mm256_set1_epi16(std::int16_t(255 - (color >> 24)));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* p = reinterpret_cast<__m256i*>(pixels + i);
    const __m256i dst = _mm256_loadu_si256(p);
    const __m256i low = wide::Times(_mm256_unpacklo_epi8(dst, zero), keep);
    const __m256i high = wide::Times(_mm256_unpackhi_epi8(dst, zero), keep);
    // No byte carries into the next: a premultiplied channel is at most the alpha, and a byte of
    // the pixel scaled by 255 - alpha at most 255 - alpha.
    _mm256_storeu_si256(p, _mm256_add_epi8(_mm256_packus_epi16(low, high), source));
  }
  return i;
}
#endif

}  // namespace

void FillRun(std::uint8_t* pixels, std::size_t count, std::uint32_t pixel) {
  std::size_t i = 0;
#if BRINDLOW_WIDE
  if (count >= 8 && HasWideVectors()) i = FillRunWide(pixels, count, pixel);
#endif
  // Rows of an image start on whole pixels.
  auto* words = reinterpret_cast<std::uint32_t*>(pixels);
  std::fill(words + i, words + count, pixel);
}

void OverRun(std::uint32_t* pixels, int count, std::uint32_t color, TVectors vectors) {
  int i = 0;
#if BRINDLOW_WIDE
  if (count >= 8 && vectors == TVectors::Widest && HasWideVectors())
    i = OverRunWide(pixels, count, color);
#else
  (void)vectors;
#endif
#if BRINDLOW_SSE2
  // The rest, or all of it, four pixels at a time, and the last up to three one by one: cheaper
  // than a short group through a block.
  const __m128i zero = _mm_setzero_si128();
  const __m128i source = _mm_set1_epi32(int(color));
  const __m128i keep = _mm_set1_epi16(std::int16_t(255 - (color >> 24)));
  for (; i + 4 <= count; i += 4) {
    auto* p = reinterpret_cast<__m128i*>(pixels + i);
    const __m128i dst = _mm_loadu_si128(p);
    const __m128i low = lanes::Times(_mm_unpacklo_epi8(dst, zero), keep);
    const __m128i high = lanes::Times(_mm_unpackhi_epi8(dst, zero), keep);
    // No byte carries into the next, as above.
    _mm_storeu_si128(p, _mm_add_epi8(_mm_packus_epi16(low, high), source));
  }
  for (; i < count; ++i) pixels[i] = OverPixel(color, pixels[i]);
#else
  // Byte by byte in blocks of eight pixels, which the compiler turns into vector lanes where it
  // can; the pixel-wise tail is the same arithmetic.
  auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
  const std::uint32_t keep = 255 - (color >> 24);
  std::uint8_t pattern[32];
  for (int j = 0; j < 32; j += 4) std::memcpy(pattern + j, &color, 4);
  for (; i + 8 <= count; i += 8) {
    std::uint8_t* block = bytes + 4 * i;
    for (int j = 0; j < 32; ++j) {
      // MulPixel's rounding: for t below 65536, (t + (t >> 8)) >> 8 is (t * 257) >> 16, which
      // the compiler makes a high product.
      const std::uint16_t t = std::uint16_t(block[j] * keep + 128);
      block[j] = std::uint8_t(pattern[j] + ((std::uint32_t(t) * 257) >> 16));
    }
  }
  for (; i < count; ++i) pixels[i] = OverPixel(color, pixels[i]);
#endif
}

}  // namespace ui::render
