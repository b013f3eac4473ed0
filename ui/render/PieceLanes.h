#pragma once
// A segment's pieces in four rows at once, for the rasterizer: where the segment enters and
// leaves each row, and the area it adds to the cells it crosses there. In SSE2 registers where
// the processor has them, and a scalar twin with the same float operations in the same order, so
// that both give the same bits; a portable build (VectorCode.h) takes the twin alone.

#include <algorithm>
#include <cstdint>

#include "ui/render/VectorCode.h"

#if BRINDLOW_SSE2
#include <emmintrin.h>
#endif

namespace ui::render {

// A segment from the top down: x = ax + (y - ay) * dxdy between the rows' `top` and `bottom`,
// adding `dir` (1 or -1) times its height, within the columns 0..right.
struct TSlope {
  float ax, ay, dxdy, dir, top, bottom, right;
};

// The pieces of four rows from `row` on. Row k: the segment enters at `enter[k]` and leaves at
// `leave[k]`, with the signed height `height[k]`. Where it stays within three cells from
// `first[k]` on, it adds `add[i][k]` to cell first[k] + i and crosses `cells[k]` of them (2 or 3:
// one cell and the cover of the next, or two and the next); where it crosses more, `cells[k]` is
// 0 and the caller works the piece out from where it enters and leaves.
struct TPieces {
  alignas(16) float enter[4], leave[4], height[4];
  alignas(16) float add[3][4];
  alignas(16) std::int32_t first[4], cells[4];
};

// One row's piece, from `x` to `xnext` with the signed height `d` (coordinates never negative):
// where it stays within three cells, what it adds to cells first, first + 1 and first + 2, and how
// many it touches (2 or 3: one cell and the cover of the next, or two and the next); 0 cells where
// it crosses more. The rasterizer's one-row arithmetic and the scalar twin below.
struct TPiece {
  int first = 0, cells = 0;
  float add[3] = {};
};

inline TPiece PieceInRow(float x, float xnext, float d) {
  const float x0 = std::min(x, xnext), x1 = std::max(x, xnext);
  const int x0i = int(x0);
  const float x0floor = float(x0i);
  const int x1t = int(x1);
  const int x1i = float(x1t) < x1 ? x1t + 1 : x1t;
  TPiece p;
  p.first = x0i;
  if (x1i <= x0i + 1) {
    // Within one cell: its area to the right of the piece's middle goes to the cell, the rest of
    // the cover to the next.
    const float xmf = 0.5f * (x + xnext) - x0floor;
    p.add[0] = d - d * xmf;
    p.add[1] = d * xmf;
    p.cells = 2;
  } else if (x1i == x0i + 2) {
    const float s1 = 1 / (x1 - x0);
    const float x0f = x0 - x0floor;
    const float a0 = 0.5f * s1 * (1 - x0f) * (1 - x0f);
    const float x1f = x1 - float(x1i) + 1;
    const float am = 0.5f * s1 * x1f * x1f;
    p.add[0] = d * a0;
    p.add[1] = d * (1 - a0 - am);
    p.add[2] = d * am;
    p.cells = 3;
  }
  return p;
}

struct TScalarPieces {
  static void Four(const TSlope& s, int row, TPieces& p) {
    for (int k = 0; k < 4; ++k) {
      const float t = std::max(s.top, float(row + k)), b = std::min(s.bottom, float(row + k + 1));
      const float x = std::clamp(s.ax + (t - s.ay) * s.dxdy, 0.0f, s.right);
      const float xnext = std::clamp(s.ax + (b - s.ay) * s.dxdy, 0.0f, s.right);
      const float d = (b - t) * s.dir;
      p.enter[k] = x;
      p.leave[k] = xnext;
      p.height[k] = d;
      const TPiece piece = PieceInRow(x, xnext, d);
      p.first[k] = piece.first;
      p.cells[k] = piece.cells;
      for (int i = 0; i < 3; ++i) p.add[i][k] = piece.add[i];
    }
  }
};

#if BRINDLOW_SSE2
struct TSse2Pieces {
  static void Four(const TSlope& s, int row, TPieces& p) {
    const __m128 one = _mm_set1_ps(1), half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps();
    const __m128 rows = _mm_add_ps(_mm_set1_ps(float(row)), _mm_setr_ps(0, 1, 2, 3));
    const __m128 t = _mm_max_ps(_mm_set1_ps(s.top), rows);
    const __m128 b = _mm_min_ps(_mm_set1_ps(s.bottom), _mm_add_ps(rows, one));
    const __m128 ax = _mm_set1_ps(s.ax), ay = _mm_set1_ps(s.ay), dxdy = _mm_set1_ps(s.dxdy);
    const __m128 right = _mm_set1_ps(s.right);
    auto at = [&](__m128 y) {
      return _mm_min_ps(_mm_max_ps(_mm_add_ps(ax, _mm_mul_ps(_mm_sub_ps(y, ay), dxdy)), zero),
                        right);
    };
    const __m128 x = at(t), xnext = at(b);
    const __m128 d = _mm_mul_ps(_mm_sub_ps(b, t), _mm_set1_ps(s.dir));
    _mm_store_ps(p.enter, x);
    _mm_store_ps(p.leave, xnext);
    _mm_store_ps(p.height, d);
    const __m128 x0 = _mm_min_ps(x, xnext), x1 = _mm_max_ps(x, xnext);
    const __m128i x0i = _mm_cvttps_epi32(x0);
    const __m128 x0floor = _mm_cvtepi32_ps(x0i);
    const __m128i x1t = _mm_cvttps_epi32(x1);
    // Rounded up: one more where the truncation fell short (the mask is -1 there).
    const __m128i x1i =
        _mm_sub_epi32(x1t, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(x1t), x1)));
    const __m128i span = _mm_sub_epi32(x1i, x0i);
    const __m128 single = _mm_castsi128_ps(_mm_cmplt_epi32(span, _mm_set1_epi32(2)));
    const __m128 pair = _mm_castsi128_ps(_mm_cmpeq_epi32(span, _mm_set1_epi32(2)));
    // One cell.
    const __m128 xmf = _mm_sub_ps(_mm_mul_ps(half, _mm_add_ps(x, xnext)), x0floor);
    const __m128 singleFirst = _mm_sub_ps(d, _mm_mul_ps(d, xmf));
    const __m128 singleNext = _mm_mul_ps(d, xmf);
    // Two cells (the others' lanes are worked out too, and left out).
    const __m128 s1 = _mm_div_ps(one, _mm_sub_ps(x1, x0));
    const __m128 x0f = _mm_sub_ps(x0, x0floor);
    const __m128 left = _mm_sub_ps(one, x0f);
    const __m128 a0 = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, s1), left), left);
    const __m128 x1f = _mm_add_ps(_mm_sub_ps(x1, _mm_cvtepi32_ps(x1i)), one);
    const __m128 am = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, s1), x1f), x1f);
    const __m128 pairFirst = _mm_mul_ps(d, a0);
    const __m128 pairNext = _mm_mul_ps(d, _mm_sub_ps(_mm_sub_ps(one, a0), am));
    const __m128 pairLast = _mm_mul_ps(d, am);
    auto pick = [&](__m128 whenSingle, __m128 whenPair) {
      return _mm_or_ps(_mm_and_ps(single, whenSingle), _mm_and_ps(pair, whenPair));
    };
    _mm_store_ps(p.add[0], pick(singleFirst, pairFirst));
    _mm_store_ps(p.add[1], pick(singleNext, pairNext));
    _mm_store_ps(p.add[2], _mm_and_ps(pair, pairLast));
    _mm_store_si128(reinterpret_cast<__m128i*>(p.first), x0i);
    const __m128i cells = _mm_or_si128(_mm_and_si128(_mm_castps_si128(single), _mm_set1_epi32(2)),
                                       _mm_and_si128(_mm_castps_si128(pair), _mm_set1_epi32(3)));
    _mm_store_si128(reinterpret_cast<__m128i*>(p.cells), cells);
  }
};
using TPieceLanes = TSse2Pieces;
#else
using TPieceLanes = TScalarPieces;
#endif

}  // namespace ui::render
