#pragma once
// The SSE2 forms of the renderer's vector code, under the names and contracts of Scalar.h. Every
// x86-64 processor has SSE2; Pick.h includes this only where the compiler targets it.

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ui/render/PixelFormula.h"
#include "ui/render/vector/Scalar.h"

namespace ui::render::sse2 {

// a * b / 255 rounded as MulPixel, for eight 16-bit lanes of bytes, the division as a high
// product: for t below 65536, (t * 257) >> 16 equals (t + (t >> 8)) >> 8.
inline __m128i Times(__m128i a, __m128i b) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}

// OverPixel(MulPixel(color, coverage), dst) for two pixels with each channel in a 16-bit lane:
// `color` twice over, each pixel's coverage repeated over its four lanes. The processor is
// little-endian, so alpha is the fourth lane of each pixel.
inline __m128i OverTwoPixels(__m128i dst, __m128i color, __m128i coverage) {
  const __m128i src = Times(color, coverage);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
  return _mm_add_epi16(src, Times(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}

struct TFourPixels {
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
    return Look(ramp, last, v);
  }
  static TColors Radial(const std::uint32_t* ramp, float last, float x, float y, float dx, float dy,
                        float first) {
    const __m128 at = _mm_add_ps(_mm_set1_ps(first), _mm_setr_ps(0, 1, 2, 3));
    const __m128 px = _mm_add_ps(_mm_set1_ps(x), _mm_mul_ps(_mm_set1_ps(dx), at));
    const __m128 py = _mm_add_ps(_mm_set1_ps(y), _mm_mul_ps(_mm_set1_ps(dy), at));
    const __m128 r = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(px, px), _mm_mul_ps(py, py)));
    return Look(ramp, last, _mm_add_ps(r, _mm_set1_ps(0.5f)));
  }
  static void Over(std::uint32_t* pixels, int count, TColors colors, const std::uint8_t* coverage) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lowCoverage, highCoverage;
    Spread(coverage, lowCoverage, highCoverage);
    const __m128i d = Load(pixels, count);
    const __m128i lo =
        OverTwoPixels(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(colors, zero), lowCoverage);
    const __m128i hi =
        OverTwoPixels(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(colors, zero), highCoverage);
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
    const __m128i lo = OverTwoPixels(
        OverTwoPixels(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(under, zero), lowUnder),
        _mm_unpacklo_epi8(over, zero), lowOver);
    const __m128i hi = OverTwoPixels(
        OverTwoPixels(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(under, zero), highUnder),
        _mm_unpackhi_epi8(over, zero), highOver);
    Store(pixels, count, _mm_packus_epi16(lo, hi));
  }

 private:
  // The ramp's colours at the steps v, each limited to 0..last.
  static TColors Look(const std::uint32_t* ramp, float last, __m128 v) {
    const __m128i steps =
        _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(last)));
    alignas(16) std::int32_t s[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(s), steps);
    return _mm_setr_epi32(int(ramp[s[0]]), int(ramp[s[1]]), int(ramp[s[2]]), int(ramp[s[3]]));
  }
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
  // Four coverages repeated over their pixels' lanes for OverTwoPixels: the first two pixels' in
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

struct TQuad {
  __m128 v;

  static TQuad Set(float a) { return {_mm_set1_ps(a)}; }
  static TQuad Steps(float a) { return {_mm_add_ps(_mm_set1_ps(a), _mm_setr_ps(0, 1, 2, 3))}; }
  static TQuad Load(const float* p) { return {_mm_load_ps(p)}; }
  void Store(float* p) const { _mm_store_ps(p, v); }
  float Lane(int i) const {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, v);
    return lanes[i];
  }
  float First() const { return _mm_cvtss_f32(v); }
  float Last() const { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 0xFF)); }

  friend TQuad operator+(TQuad a, TQuad b) { return {_mm_add_ps(a.v, b.v)}; }
  friend TQuad operator-(TQuad a, TQuad b) { return {_mm_sub_ps(a.v, b.v)}; }
  friend TQuad operator*(TQuad a, TQuad b) { return {_mm_mul_ps(a.v, b.v)}; }
  friend TQuad operator/(TQuad a, TQuad b) { return {_mm_div_ps(a.v, b.v)}; }
  static TQuad Min(TQuad a, TQuad b) { return {_mm_min_ps(a.v, b.v)}; }
  static TQuad Max(TQuad a, TQuad b) { return {_mm_max_ps(a.v, b.v)}; }
  static __m128i Levels(__m128 w) {
    const __m128 m = _mm_andnot_ps(_mm_set1_ps(-0.0f), w);
    return _mm_cvttps_epi32(_mm_add_ps(
        _mm_mul_ps(_mm_min_ps(m, _mm_set1_ps(1.0f)), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
  }
  static std::array<std::uint8_t, 4> Bytes(TQuad a) {
    const __m128i l = Levels(a.v);
    const __m128i b = _mm_packus_epi16(_mm_packs_epi32(l, l), l);
    std::array<std::uint8_t, 4> out;
    const int four = _mm_cvtsi128_si32(b);
    std::memcpy(out.data(), &four, 4);
    return out;
  }
  static unsigned TileBytes(const std::array<TQuad, 4>& columns, std::uint8_t* rows,
                            std::size_t stride) {
    // Pixel by pixel, each pixel's rows side by side, then turned into rows of pixels.
    const __m128i b = _mm_packus_epi16(_mm_packs_epi32(Levels(columns[0].v), Levels(columns[1].v)),
                                       _mm_packs_epi32(Levels(columns[2].v), Levels(columns[3].v)));
    const __m128i half = _mm_unpacklo_epi8(b, _mm_srli_si128(b, 8));
    const __m128i byRow = _mm_unpacklo_epi8(half, _mm_srli_si128(half, 8));
    alignas(16) std::uint32_t words[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(words), byRow);
    for (std::size_t r = 0; r < 4; ++r) std::memcpy(rows + r * stride, &words[r], 4);
    const __m128i zero = _mm_cmpeq_epi32(byRow, _mm_setzero_si128());
    return ~unsigned(_mm_movemask_ps(_mm_castsi128_ps(zero))) & 15u;
  }
};

inline void OverMask(std::uint32_t* pixels, int count, std::uint32_t color,
                     const std::uint8_t* coverage) {
  const TFourPixels::TColors colors = TFourPixels::Solid(color);
  int i = 0;
  for (; i + 4 <= count; i += 4) TFourPixels::Over(pixels + i, 4, colors, coverage + i);
  if (i < count) TFourPixels::Over(pixels + i, count - i, colors, coverage + i);
}

// A fill is stores alone, which the compiler makes SSE2 stores of in the plain loop.
using scalar::FillRun;

inline void OverRun(std::uint32_t* pixels, int count, std::uint32_t color) {
  // Four pixels at a time, and the last up to three one by one: cheaper than a short group
  // through a block.
  const __m128i zero = _mm_setzero_si128();
  const __m128i source = _mm_set1_epi32(int(color));
  const __m128i keep = _mm_set1_epi16(std::int16_t(255 - (color >> 24)));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    auto* p = reinterpret_cast<__m128i*>(pixels + i);
    const __m128i dst = _mm_loadu_si128(p);
    const __m128i low = Times(_mm_unpacklo_epi8(dst, zero), keep);
    const __m128i high = Times(_mm_unpackhi_epi8(dst, zero), keep);
    // No byte carries into the next: a premultiplied channel is at most the alpha, and a byte of
    // the pixel scaled by 255 - alpha at most 255 - alpha.
    _mm_storeu_si128(p, _mm_add_epi8(_mm_packus_epi16(low, high), source));
  }
  for (; i < count; ++i) pixels[i] = OverPixel(color, pixels[i]);
}

}  // namespace ui::render::sse2
