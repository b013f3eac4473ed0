#pragma once
// The one vector layer of the fast renderer's general path: up to four pixels laid over with a
// coverage each, in SSE2 registers where the processor has them (every x86-64 one, with the
// lane arithmetic of PixelLanes.h), and its scalar twin, which the tests hold to the same pixels.
// A portable build (VectorCode.h) takes the twin alone.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui/render/PixelLanes.h"
#include "ui/render/PixelPaint.h"
#include "ui/render/VectorCode.h"

#if BRINDLOW_SSE2
#include <emmintrin.h>
#endif

namespace ui::render {

// colors[i] (premultiplied), or one `color` for all, with coverage[i] (0..255) over pixels[i],
// for i < count (1 to 4).
struct TScalarLanes {
  static void OverFour(std::uint32_t* pixels, int count, const std::uint32_t* colors,
                       const std::uint8_t* coverage) {
    for (int i = 0; i < count; ++i)
      pixels[i] = OverPixel(MulPixel(colors[i], coverage[i]), pixels[i]);
  }
  static void OverFour(std::uint32_t* pixels, int count, std::uint32_t color,
                       const std::uint8_t* coverage) {
    for (int i = 0; i < count; ++i) pixels[i] = OverPixel(MulPixel(color, coverage[i]), pixels[i]);
  }
  // The colours of a gradient's `ramp` (steps 0..last) at the steps u + du * (first + i).
  static void OverFourRamp(std::uint32_t* pixels, int count, const std::uint32_t* ramp, float last,
                           float u, float du, float first, const std::uint8_t* coverage) {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t color = ramp[int(std::clamp(u + du * (first + float(i)), 0.0f, last))];
      pixels[i] = OverPixel(MulPixel(color, coverage[i]), pixels[i]);
    }
  }
};

#if BRINDLOW_SSE2
struct TSse2Lanes {
  static void OverFour(std::uint32_t* pixels, int count, const std::uint32_t* colors,
                       const std::uint8_t* coverage) {
    const __m128i c = Load(colors, count);
    const __m128i zero = _mm_setzero_si128();
    Over(pixels, count, _mm_unpacklo_epi8(c, zero), _mm_unpackhi_epi8(c, zero), coverage);
  }
  static void OverFour(std::uint32_t* pixels, int count, std::uint32_t color,
                       const std::uint8_t* coverage) {
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), _mm_setzero_si128());
    Over(pixels, count, c, c, coverage);
  }
  static void OverFourRamp(std::uint32_t* pixels, int count, const std::uint32_t* ramp, float last,
                           float u, float du, float first, const std::uint8_t* coverage) {
    // The four steps in one register (the same float operations, lane by lane), then looked up:
    // every lane is within the ramp, the ones past `count` too.
    const __m128 at = _mm_add_ps(_mm_set1_ps(first), _mm_setr_ps(0, 1, 2, 3));
    const __m128 v = _mm_add_ps(_mm_set1_ps(u), _mm_mul_ps(_mm_set1_ps(du), at));
    const __m128i steps =
        _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(last)));
    alignas(16) std::int32_t s[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(s), steps);
    const __m128i c =
        _mm_setr_epi32(int(ramp[s[0]]), int(ramp[s[1]]), int(ramp[s[2]]), int(ramp[s[3]]));
    const __m128i zero = _mm_setzero_si128();
    Over(pixels, count, _mm_unpacklo_epi8(c, zero), _mm_unpackhi_epi8(c, zero), coverage);
  }

 private:
  // `count` (1 to 4) pixels into a register and back, straight from and to their place: the
  // lanes beyond are zero, and nothing beyond is touched.
  static __m128i Load(const std::uint32_t* from, int count) {
    switch (count) {
      case 1:
        return _mm_cvtsi32_si128(int(from[0]));
      case 2:
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
      case 3:
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)),
                                  _mm_cvtsi32_si128(int(from[2])));
      default:
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    }
  }
  static void Store(std::uint32_t* to, int count, __m128i value) {
    switch (count) {
      case 1:
        to[0] = std::uint32_t(_mm_cvtsi128_si32(value));
        return;
      case 2:
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), value);
        return;
      case 3:
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), value);
        to[2] = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(value, 8)));
        return;
      default:
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), value);
    }
  }
  static void Over(std::uint32_t* pixels, int count, __m128i low, __m128i high,
                   const std::uint8_t* coverage) {
    std::uint32_t four = coverage[0];
    if (count > 1) four |= std::uint32_t(coverage[1]) << 8;
    if (count > 2) four |= std::uint32_t(coverage[2]) << 16;
    if (count > 3) four |= std::uint32_t(coverage[3]) << 24;
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero);
    const __m128i pairs = _mm_unpacklo_epi16(words, words);
    const __m128i d = Load(pixels, count);
    const __m128i lo =
        lanes::OverWide(_mm_unpacklo_epi8(d, zero), low, _mm_unpacklo_epi32(pairs, pairs));
    const __m128i hi =
        lanes::OverWide(_mm_unpackhi_epi8(d, zero), high, _mm_unpackhi_epi32(pairs, pairs));
    Store(pixels, count, _mm_packus_epi16(lo, hi));
  }
};
using TLanes = TSse2Lanes;
#else
using TLanes = TScalarLanes;
#endif

}  // namespace ui::render
