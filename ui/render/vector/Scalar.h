#pragma once
// The one vector layer of the fast renderer's general path: up to four pixels laid over with a
// coverage each, by one layer or two, in SSE2 registers where the processor has them (every x86-64
// one, with the lane arithmetic of PixelLanes.h), and its scalar twin, which the tests hold to the
// same pixels. A portable build (VectorCode.h) takes the twin alone.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ui/render/PixelPaint.h"
#include "ui/render/vector/Pick.h"
#include "ui/render/vector/Sse2.h"

#if BRINDLOW_SSE2
#include <emmintrin.h>
#endif

namespace ui::render {

// Both forms hold four premultiplied colours in a TColors, made by Solid (one colour four times),
// Each (a colour each) or Ramp (the colours of a gradient's `ramp`, steps 0..last, at the steps
// u + du * (first + i)). Over lays colours[i] with coverage[i] (0..255) over pixels[i] for
// i < count (1 to 4); OverTwice lays a second four over the first, pixel by pixel, as two Overs
// one after the other would, but loads and stores the pixels once. The coverages are read four
// at a time: those past `count` are read and play no part.
struct TScalarLanes {
  using TColors = std::array<std::uint32_t, 4>;
  static TColors Solid(std::uint32_t color) { return {color, color, color, color}; }
  static TColors Each(const std::uint32_t* colors) {
    return {colors[0], colors[1], colors[2], colors[3]};
  }
  static TColors Ramp(const std::uint32_t* ramp, float last, float u, float du, float first) {
    TColors c;
    for (int i = 0; i < 4; ++i)
      c[std::size_t(i)] = ramp[int(std::clamp(u + du * (first + float(i)), 0.0f, last))];
    return c;
  }
  static void Over(std::uint32_t* pixels, int count, const TColors& colors,
                   const std::uint8_t* coverage) {
    for (int i = 0; i < count; ++i)
      pixels[i] = OverPixel(MulPixel(colors[std::size_t(i)], coverage[i]), pixels[i]);
  }
  static void OverTwice(std::uint32_t* pixels, int count, const TColors& under,
                        const std::uint8_t* underCoverage, const TColors& over,
                        const std::uint8_t* overCoverage) {
    Over(pixels, count, under, underCoverage);
    Over(pixels, count, over, overCoverage);
  }
};

#if BRINDLOW_SSE2
struct TSse2Lanes {
  using TColors = __m128i;
  static TColors Solid(std::uint32_t color) { return _mm_set1_epi32(int(color)); }
  static TColors Each(const std::uint32_t* colors) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors));
  }
  static TColors Ramp(const std::uint32_t* ramp, float last, float u, float du, float first) {
    // The four steps in one register (the same float operations, lane by lane), then looked up:
    // every lane is within the ramp, the ones past the caller's pixels too.
    const __m128 at = _mm_add_ps(_mm_set1_ps(first), _mm_setr_ps(0, 1, 2, 3));
    const __m128 v = _mm_add_ps(_mm_set1_ps(u), _mm_mul_ps(_mm_set1_ps(du), at));
    const __m128i steps =
        _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(last)));
    alignas(16) std::int32_t s[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(s), steps);
    return _mm_setr_epi32(int(ramp[s[0]]), int(ramp[s[1]]), int(ramp[s[2]]), int(ramp[s[3]]));
  }
  static void Over(std::uint32_t* pixels, int count, TColors colors, const std::uint8_t* coverage) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lowCoverage, highCoverage;
    Spread(coverage, lowCoverage, highCoverage);
    const __m128i d = Load(pixels, count);
    const __m128i lo =
        lanes::OverWide(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(colors, zero), lowCoverage);
    const __m128i hi =
        lanes::OverWide(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(colors, zero), highCoverage);
    Store(pixels, count, _mm_packus_epi16(lo, hi));
  }
  static void OverTwice(std::uint32_t* pixels, int count, TColors under,
                        const std::uint8_t* underCoverage, TColors over,
                        const std::uint8_t* overCoverage) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lowUnder, highUnder, lowOver, highOver;
    Spread(underCoverage, lowUnder, highUnder);
    Spread(overCoverage, lowOver, highOver);
    const __m128i d = Load(pixels, count);
    // A premultiplied colour over any byte gives a byte again: nothing to hold in between.
    const __m128i lo = lanes::OverWide(
        lanes::OverWide(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(under, zero), lowUnder),
        _mm_unpacklo_epi8(over, zero), lowOver);
    const __m128i hi = lanes::OverWide(
        lanes::OverWide(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(under, zero), highUnder),
        _mm_unpackhi_epi8(over, zero), highOver);
    Store(pixels, count, _mm_packus_epi16(lo, hi));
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
  // Four coverages repeated over their pixels' lanes for OverWide: the first two pixels' in
  // `low`, the last two's in `high`. Those past the caller's pixels go with pixels that are not
  // stored.
  static void Spread(const std::uint8_t* coverage, __m128i& low, __m128i& high) {
    int four;
    std::memcpy(&four, coverage, 4);
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128());
    const __m128i pairs = _mm_unpacklo_epi16(words, words);
    low = _mm_unpacklo_epi32(pairs, pairs);
    high = _mm_unpackhi_epi32(pairs, pairs);
  }
};
using TLanes = TSse2Lanes;
#else
using TLanes = TScalarLanes;
#endif

}  // namespace ui::render
