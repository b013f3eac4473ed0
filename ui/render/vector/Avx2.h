#pragma once
// The AVX2 forms of the run loops, under the names and contracts of Scalar.h: each half of a
// 256-bit register does what an SSE2 register does in Sse2.h. They are compiled for AVX2 whatever
// the rest is compiled for, so everything here carries BRINDLOW_AVX2_CODE (lambdas, which would
// not, stay out of it), and they run only where the processor has AVX2. Pick.h includes this only
// where the compiler can target it, and says when they run.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ui/render/vector/Scalar.h"
#include "ui/render/vector/Sse2.h"

#define BRINDLOW_AVX2_CODE __attribute__((target("avx2")))

namespace ui::render::avx2 {

// sse2::Times in each half.
BRINDLOW_AVX2_CODE inline __m256i Times(__m256i a, __m256i b) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

BRINDLOW_AVX2_CODE inline void FillRun(std::uint8_t* pixels, std::size_t count,
                                       std::uint32_t pixel) {
  // Eight pixels at a time, then the last zero to seven: the pixels of a repaint are mostly no
  // longer in this processor's cache when it starts, and 32-byte stores take them back in about
  // 60 % of the time that 16-byte ones do.
  const __m256i value = _mm256_set1_epi32(int(pixel));
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 4 * i), value);
  scalar::FillRun(pixels + 4 * i, count - i, pixel);
}

BRINDLOW_AVX2_CODE inline void OverRun(std::uint32_t* pixels, int count, std::uint32_t color) {
  // Eight pixels at a time as the same byte arithmetic, then the last zero to seven as the SSE2
  // form takes them. Unpacking and packing again each within its half of the registers keeps the
  // pixels in their order.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i source = _mm256_set1_epi32(int(color));
  const __m256i keep = _mm256_set1_epi16(std::int16_t(255 - (color >> 24)));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* p = reinterpret_cast<__m256i*>(pixels + i);
    const __m256i dst = _mm256_loadu_si256(p);
    const __m256i low = Times(_mm256_unpacklo_epi8(dst, zero), keep);
    const __m256i high = Times(_mm256_unpackhi_epi8(dst, zero), keep);
    // No byte carries into the next, as in the SSE2 form.
    _mm256_storeu_si256(p, _mm256_add_epi8(_mm256_packus_epi16(low, high), source));
  }
  sse2::OverRun(pixels + i, count - i, color);
}

// sse2::OverTwoPixels for four pixels, each channel in a 16-bit lane: `color` four times over,
// each pixel's coverage repeated over its four lanes.
BRINDLOW_AVX2_CODE inline __m256i OverFourPixels(__m256i dst, __m256i color, __m256i coverage) {
  const __m256i src = Times(color, coverage);
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
  return _mm256_add_epi16(src, Times(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
}

BRINDLOW_AVX2_CODE inline void OverMask(std::uint32_t* pixels, int count, std::uint32_t color,
                                        const std::uint8_t* coverage) {
  // Eight pixels at a time, four in each register of 16-bit lanes, and the last one to seven the
  // same way, loaded and stored lane by lane where they lie. Packing works within each half,
  // which puts the first four pixels' two halves apart: the 64-bit quarters are put back in order.
  const __m256i source = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(color)));
  const __m128i firstFour = _mm_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
  const __m128i lastFour = _mm_setr_epi8(4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
  auto* p = reinterpret_cast<int*>(pixels);
  for (int i = 0; i < count; i += 8) {
    const int left = count - i;
    const __m256i lanes =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i dst = left >= 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i))
                                  : _mm256_maskload_epi32(p + i, lanes);
    // The coverages four at a time, as many groups as there are pixels left: no more than three
    // bytes past the last are read.
    int four[2] = {0, 0};
    std::memcpy(&four[0], coverage + i, 4);
    if (left > 4) std::memcpy(&four[1], coverage + i + 4, 4);
    const __m128i cover = _mm_setr_epi32(four[0], four[1], 0, 0);
    const __m256i low = OverFourPixels(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(dst)), source,
                                       _mm256_cvtepu8_epi16(_mm_shuffle_epi8(cover, firstFour)));
    const __m256i high =
        OverFourPixels(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(dst, 1)), source,
                       _mm256_cvtepu8_epi16(_mm_shuffle_epi8(cover, lastFour)));
    const __m256i out = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
    if (left >= 8)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), out);
    else
      _mm256_maskstore_epi32(p + i, lanes, out);
  }
}

}  // namespace ui::render::avx2
