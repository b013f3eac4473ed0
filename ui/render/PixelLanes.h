#pragma once
// Pixels in SSE2 registers, for the compositing of this directory (the shortcut's bands and the
// vector layer of Lanes.h): each channel of two pixels widened to a 16-bit lane, laid over with
// TSolidColor's arithmetic, which is MulPixel's. Every x86-64 processor has SSE2; elsewhere the
// callers keep to their plain loops.

#include "ui/render/VectorCode.h"

#if BRINDLOW_SSE2

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ui::render::lanes {

// a * b / 255 rounded as TSolidColor::Multiply, for eight 16-bit lanes of bytes, the division as a
// high product: for t below 65536, (t * 257) >> 16 equals (t + (t >> 8)) >> 8.
inline __m128i Times(__m128i a, __m128i b) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}

// TSolidColor::Over for two pixels: `color` twice over, each pixel's coverage repeated over its
// four lanes. The processor is little-endian, so alpha is the fourth lane of each pixel.
inline __m128i OverWide(__m128i dst, __m128i color, __m128i coverage) {
  const __m128i src = Times(color, coverage);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
  return _mm_add_epi16(src, Times(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}

// The colour of a pixel widened for OverWide.
inline __m128i WideColor(std::uint32_t pixel) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(int(pixel)), _mm_setzero_si128());
}

// Four coverages, 32-bit lanes of 0 to 255, repeated over the lanes of their pixels for OverWide:
// the first two pixels' in `low`, the last two's in `high`.
inline void SpreadCoverages(__m128i four, __m128i& low, __m128i& high) {
  const __m128i words = _mm_packs_epi32(four, four);
  const __m128i pairs = _mm_unpacklo_epi16(words, words);
  low = _mm_unpacklo_epi32(pairs, pairs);
  high = _mm_unpackhi_epi32(pairs, pairs);
}

// Four pixels at `pixels` from which `count` (1 to 4) are the caller's: read and written whole
// when there are four, otherwise through a block whose other pixels are left out.
class TFourPixels {
 public:
  TFourPixels(std::uint8_t* pixels, std::size_t count) : pixels_(pixels), count_(count) {
    if (count_ >= 4) {
      value_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels_));
      return;
    }
    alignas(16) std::uint8_t block[16] = {};
    Copy(block, pixels_);
    value_ = _mm_load_si128(reinterpret_cast<const __m128i*>(block));
  }

  __m128i Value() const { return value_; }

  void Store(__m128i value) const {
    if (count_ >= 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels_), value);
      return;
    }
    alignas(16) std::uint8_t block[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(block), value);
    Copy(pixels_, block);
  }

 private:
  // Copies of one to three pixels in fixed sizes, which compile to moves: a loop becomes a call.
  void Copy(std::uint8_t* to, const std::uint8_t* from) const {
    std::memcpy(to, from, 4);
    if (count_ > 1) std::memcpy(to + 4, from + 4, 4);
    if (count_ > 2) std::memcpy(to + 8, from + 8, 4);
  }

  std::uint8_t* pixels_;
  std::size_t count_;
  __m128i value_;
};

}  // namespace ui::render::lanes

#endif
