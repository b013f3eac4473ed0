#pragma once
// Pixels in SSE2 registers, for the compositing of this directory (the runs of PixelRuns.cpp and
// the vector layer of Lanes.h): each channel of two pixels widened to a 16-bit lane, laid over with
// MulPixel's arithmetic. Every x86-64 processor has SSE2; elsewhere the callers keep to their plain
// loops.

#include "ui/render/vector/Pick.h"

#if BRINDLOW_SSE2

#include <emmintrin.h>

namespace ui::render::lanes {

// a * b / 255 rounded as MulPixel, for eight 16-bit lanes of bytes, the division as a
// high product: for t below 65536, (t * 257) >> 16 equals (t + (t >> 8)) >> 8.
inline __m128i Times(__m128i a, __m128i b) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}

// OverPixel(MulPixel(color, coverage), dst) for two pixels: `color` twice over, each pixel's
// coverage repeated over its four lanes. The processor is little-endian, so alpha is the fourth
// lane of each pixel.
inline __m128i OverWide(__m128i dst, __m128i color, __m128i coverage) {
  const __m128i src = Times(color, coverage);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
  return _mm_add_epi16(src, Times(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}

}  // namespace ui::render::lanes

#endif
