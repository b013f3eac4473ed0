#pragma once
// The rasterizer's running sum along a row, four cells at a time: each cell's coverage is the
// magnitude of the sum of the cells up to it, clamped to 1. In SSE2 registers where the processor
// has them, and a scalar twin that adds in the same order, so that both give the same bytes; a
// portable build (VectorCode.h) takes the twin alone.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ui/render/VectorCode.h"

#if BRINDLOW_SSE2
#include <emmintrin.h>
#endif

namespace ui::render {

// Both forms: Sum(cells, mask, count, sum) adds the cells [0, count) to `sum` one after another,
// writes each one's coverage (0..255) to `mask`, clears the cells, and returns the coverages
// or'ed together (0 when all are 0). It works in whole groups of four: up to three cells past
// `count` are read and left as they are, and as many bytes past it written, which must be spare.
// Within a group the sums are taken as a vector adds them: (c0, c0 + c1, (c1 + c2) + c0,
// (c2 + c3) + (c0 + c1)), each then added to the sum before the group.
struct TScalarCells {
  static std::uint32_t Sum(float* cells, std::uint8_t* mask, int count, float& sum) {
    std::uint32_t any = 0;
    for (int i = 0; i < count; i += 4) {
      // The cells of the group that are the caller's; the others count as 0.
      const int own = std::min(4, count - i);
      float c[4] = {};
      std::copy_n(cells + i, own, c);
      std::fill_n(cells + i, own, 0.0f);
      const float pair1 = c[1] + c[0], pair3 = c[3] + c[2];
      const float v[4] = {c[0] + sum, pair1 + sum, ((c[2] + c[1]) + c[0]) + sum,
                          (pair3 + pair1) + sum};
      for (int k = 0; k < 4; ++k) {
        const auto m = std::uint8_t(std::min(1.0f, std::fabs(v[k])) * 255 + 0.5f);
        mask[i + k] = m;
        any |= m;
      }
      sum = v[3];
    }
    return any;
  }
};

#if BRINDLOW_SSE2
struct TSse2Cells {
  // Four lanes from kOwn + 4 - k: the first k of them all ones.
  static constexpr std::int32_t kOwn[8] = {-1, -1, -1, -1, 0, 0, 0, 0};
  static std::uint32_t Sum(float* cells, std::uint8_t* mask, int count, float& sum) {
    const __m128 one = _mm_set1_ps(1), sign = _mm_set1_ps(-0.0f);
    const __m128 scale = _mm_set1_ps(255), half = _mm_set1_ps(0.5f);
    __m128 carried = _mm_set1_ps(sum);
    __m128i any = _mm_setzero_si128();
    // One group's cells `c` summed from the running total into its coverages.
    auto group = [&](int i, __m128 c) {
      // Each lane plus the one before it, then plus the one two before: the sums within the group.
      c = _mm_add_ps(c, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(c), 4)));
      c = _mm_add_ps(c, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(c), 8)));
      const __m128 v = _mm_add_ps(c, carried);
      carried = _mm_shuffle_ps(v, v, 0xFF);
      const __m128 level =
          _mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_andnot_ps(sign, v), one), scale), half);
      const __m128i words = _mm_cvttps_epi32(level);
      const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(words, words), words);
      any = _mm_or_si128(any, bytes);
      const int four = _mm_cvtsi128_si32(bytes);
      std::memcpy(mask + i, &four, 4);
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      const __m128 c = _mm_loadu_ps(cells + i);
      _mm_storeu_ps(cells + i, _mm_setzero_ps());
      group(i, c);
    }
    if (i < count) {
      // The cells of the last group that are the caller's are taken and cleared; the others
      // count as 0 and stay.
      const __m128 own = _mm_loadu_ps(reinterpret_cast<const float*>(kOwn + 4 - (count - i)));
      const __m128 raw = _mm_loadu_ps(cells + i);
      _mm_storeu_ps(cells + i, _mm_andnot_ps(own, raw));
      group(i, _mm_and_ps(raw, own));
    }
    sum = _mm_cvtss_f32(carried);
    return std::uint32_t(_mm_cvtsi128_si32(any));
  }
};
using TCells = TSse2Cells;
#else
using TCells = TScalarCells;
#endif

}  // namespace ui::render
