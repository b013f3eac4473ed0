#pragma once
// The arithmetic of the rasterizer's strips of four rows, written once over four lanes of floats,
// a lane per row: in SSE2 registers where the processor has them, and in an array as the scalar
// twin. Both take the same float operations in the same order and give the same bits; a portable
// build (VectorCode.h) takes the twin alone.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ui/render/vector/Pick.h"

#if BRINDLOW_SSE2
#include <emmintrin.h>
#endif

namespace ui::render {

// Four floats. Min and Max take the second operand where the first does not compare, as the
// vector instructions do. Bytes(v) gives each lane's coverage: the magnitude of its winding,
// clamped to 1, as 0..255.
struct TScalarQuad {
  std::array<float, 4> v;

  static TScalarQuad Set(float a) { return {{a, a, a, a}}; }
  // a, a + 1, a + 2, a + 3.
  static TScalarQuad Steps(float a) { return {{a + 0.0f, a + 1.0f, a + 2.0f, a + 3.0f}}; }
  static TScalarQuad Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
  void Store(float* p) const { std::memcpy(p, v.data(), sizeof v); }
  float Lane(int i) const { return v[std::size_t(i)]; }
  float First() const { return v[0]; }
  float Last() const { return v[3]; }

  template <class TOp>
  static TScalarQuad Each(const TScalarQuad& a, const TScalarQuad& b, TOp op) {
    TScalarQuad r;
    for (std::size_t i = 0; i < 4; ++i) r.v[i] = op(a.v[i], b.v[i]);
    return r;
  }
  friend TScalarQuad operator+(const TScalarQuad& a, const TScalarQuad& b) {
    return Each(a, b, [](float x, float y) { return x + y; });
  }
  friend TScalarQuad operator-(const TScalarQuad& a, const TScalarQuad& b) {
    return Each(a, b, [](float x, float y) { return x - y; });
  }
  friend TScalarQuad operator*(const TScalarQuad& a, const TScalarQuad& b) {
    return Each(a, b, [](float x, float y) { return x * y; });
  }
  friend TScalarQuad operator/(const TScalarQuad& a, const TScalarQuad& b) {
    return Each(a, b, [](float x, float y) { return x / y; });
  }
  static TScalarQuad Min(const TScalarQuad& a, const TScalarQuad& b) {
    return Each(a, b, [](float x, float y) { return x < y ? x : y; });
  }
  static TScalarQuad Max(const TScalarQuad& a, const TScalarQuad& b) {
    return Each(a, b, [](float x, float y) { return x > y ? x : y; });
  }
  static std::uint8_t Byte(float w) {
    const float m = w < 0 ? -w : w;
    return std::uint8_t((m < 1.0f ? m : 1.0f) * 255.0f + 0.5f);
  }
  static std::array<std::uint8_t, 4> Bytes(const TScalarQuad& a) {
    return {Byte(a.v[0]), Byte(a.v[1]), Byte(a.v[2]), Byte(a.v[3])};
  }
  // The coverages of a tile's pixels, `columns[k]` holding pixel k's four rows: row r goes to the
  // four bytes from rows + r * stride. Returns a bit for each row with some coverage.
  static unsigned TileBytes(const std::array<TScalarQuad, 4>& columns, std::uint8_t* rows,
                            std::size_t stride) {
    unsigned any = 0;
    for (std::size_t r = 0; r < 4; ++r) {
      std::uint8_t* row = rows + r * stride;
      for (std::size_t k = 0; k < 4; ++k) {
        row[k] = Byte(columns[k].v[r]);
        if (row[k]) any |= 1u << r;
      }
    }
    return any;
  }
};

#if BRINDLOW_SSE2
struct TSse2Quad {
  __m128 v;

  static TSse2Quad Set(float a) { return {_mm_set1_ps(a)}; }
  static TSse2Quad Steps(float a) { return {_mm_add_ps(_mm_set1_ps(a), _mm_setr_ps(0, 1, 2, 3))}; }
  static TSse2Quad Load(const float* p) { return {_mm_load_ps(p)}; }
  void Store(float* p) const { _mm_store_ps(p, v); }
  float Lane(int i) const {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, v);
    return lanes[i];
  }
  float First() const { return _mm_cvtss_f32(v); }
  float Last() const { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 0xFF)); }

  friend TSse2Quad operator+(TSse2Quad a, TSse2Quad b) { return {_mm_add_ps(a.v, b.v)}; }
  friend TSse2Quad operator-(TSse2Quad a, TSse2Quad b) { return {_mm_sub_ps(a.v, b.v)}; }
  friend TSse2Quad operator*(TSse2Quad a, TSse2Quad b) { return {_mm_mul_ps(a.v, b.v)}; }
  friend TSse2Quad operator/(TSse2Quad a, TSse2Quad b) { return {_mm_div_ps(a.v, b.v)}; }
  static TSse2Quad Min(TSse2Quad a, TSse2Quad b) { return {_mm_min_ps(a.v, b.v)}; }
  static TSse2Quad Max(TSse2Quad a, TSse2Quad b) { return {_mm_max_ps(a.v, b.v)}; }
  static __m128i Levels(__m128 w) {
    const __m128 m = _mm_andnot_ps(_mm_set1_ps(-0.0f), w);
    return _mm_cvttps_epi32(_mm_add_ps(
        _mm_mul_ps(_mm_min_ps(m, _mm_set1_ps(1.0f)), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
  }
  static std::array<std::uint8_t, 4> Bytes(TSse2Quad a) {
    const __m128i l = Levels(a.v);
    const __m128i b = _mm_packus_epi16(_mm_packs_epi32(l, l), l);
    std::array<std::uint8_t, 4> out;
    const int four = _mm_cvtsi128_si32(b);
    std::memcpy(out.data(), &four, 4);
    return out;
  }
  static unsigned TileBytes(const std::array<TSse2Quad, 4>& columns, std::uint8_t* rows,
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
using TQuad = TSse2Quad;
#else
using TQuad = TScalarQuad;
#endif

// A segment from the top down: x = ax + (y - ay) * dxdy between the rows' `top` and `bottom`,
// adding `dir` (1 or -1) times its height, within the columns 0..right.
struct TSlope {
  float ax, ay, dxdy, dir, top, bottom, right;
};

// A segment's pieces in the four rows of a strip, a lane each: where it starts across the row
// (`low`) and how wide it is, its signed height there, and that over twice the width. `left` and
// `right` bound it in all four rows.
template <class TQ>
struct TStripPiece {
  TQ low, width, height, spread;
  float left, right;
};

// The pieces of `s` in the rows top .. top + 3. Where it enters a row is worked out from its ends,
// as where it leaves the row above, so that a row starts where the one above ended.
template <class TQ>
TStripPiece<TQ> PieceInStrip(const TSlope& s, int top) {
  const TQ rows = TQ::Steps(float(top)), one = TQ::Set(1);
  const TQ segTop = TQ::Set(s.top), segBottom = TQ::Set(s.bottom);
  const TQ t = TQ::Min(TQ::Max(rows, segTop), segBottom);
  const TQ b = TQ::Min(TQ::Max(rows + one, segTop), segBottom);
  const TQ ax = TQ::Set(s.ax), ay = TQ::Set(s.ay), dxdy = TQ::Set(s.dxdy);
  const TQ zero = TQ::Set(0), right = TQ::Set(s.right);
  auto at = [&](TQ y) { return TQ::Min(TQ::Max(ax + (y - ay) * dxdy, zero), right); };
  const TQ enter = at(t), leave = at(b);
  TStripPiece<TQ> p;
  p.low = TQ::Min(enter, leave);
  // An upright piece counts as 1e-20 wide, so that its height over its width stays a number.
  p.width = TQ::Max(TQ::Max(enter, leave) - p.low, TQ::Set(1e-20f));
  p.height = (b - t) * TQ::Set(s.dir);
  p.spread = p.height / (p.width + p.width);
  // Without a branch: which way a segment runs is anyone's guess.
  const float first = enter.First(), last = leave.Last();
  p.left = std::min(first, last);
  p.right = std::max(first, last);
  return p;
}

// Adds the piece's changes of winding, column by column from `first` to `first + count`, to
// `columns` (column j's four rows at columns + 4j): the pixels it crosses, `count` of them, and
// the one after, from which on its whole height counts. Summed along the row, they give each
// pixel the part of it right of the segment, times the signed height, in each row.
template <class TQ>
void AddColumns(const TStripPiece<TQ>& p, int first, int count, float* columns) {
  const TQ zero = TQ::Set(0), one = TQ::Set(1);
  // What lies right of the segment and left of the right edge of each column in each row, from
  // how far that edge lies past where the segment starts: nothing left of it, a triangle's worth
  // within it (u the way into it), and past it the height times how far the edge lies past the
  // segment's middle, (u + v) / 2 with v the way past it.
  auto leftOf = [&](const TQ& into) {
    const TQ u = TQ::Max(into, zero), v = TQ::Max(into - p.width, zero);
    return p.spread * TQ::Min(u, p.width) * (u + v);
  };
  // Column j takes the change from the pixel before: its own part less the one before's.
  TQ into = TQ::Set(float(first)) - p.low, before = zero, part = zero;
  float* c = columns + 4 * first;
  for (int j = 0; j < count; ++j, c += 4) {
    into = into + one;
    const TQ after = leftOf(into);
    const TQ own = after - before;
    (TQ::Load(c) + (own - part)).Store(c);
    before = after;
    part = own;
  }
  (TQ::Load(c) + (p.height - part)).Store(c);
}

}  // namespace ui::render
