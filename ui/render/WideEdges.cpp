#include "ui/render/WideEdges.h"

#include <cstring>

#include "ui/render/WideLanes.h"

#if BRINDLOW_WIDE
#define WIDE BRINDLOW_WIDE_CODE
#endif

namespace ui::render {

#if BRINDLOW_WIDE

// TBoxRow::Coverage for eight pixels, lane by lane with the same operations, which give the same
// results (the square root is exact in both).
struct TBoxRowWide {
  __m256 left, right, arcLeft, arcRight, radius, oy, dySquared;
  float arcLeftValue, arcRightValue;
  bool arcRow;

  WIDE static TBoxRowWide Of(const TBoxRow& b) {
    return {_mm256_set1_ps(b.left_),
            _mm256_set1_ps(b.right_),
            _mm256_set1_ps(b.arcLeft_),
            _mm256_set1_ps(b.arcRight_),
            _mm256_set1_ps(b.radius_),
            _mm256_set1_ps(b.oy_),
            _mm256_set1_ps(b.dy_ * b.dy_),
            b.arcLeft_,
            b.arcRight_,
            b.arcRow_ != 0};
  }
};

namespace {

WIDE inline __m256 Unit(__m256 v) {
  return _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
}

WIDE inline __m256 Select(__m256 mask, __m256 yes, __m256 no) {
  return _mm256_or_ps(_mm256_and_ps(mask, yes), _mm256_andnot_ps(mask, no));
}

// The columns from `first` on as floats in `x`, one more than each in `x1`. Of the straight overlap
// and the distance to the arc, only what some column needs: a row of a circle crosses the arcs
// but at its middle, a row of a rounded box between them.
WIDE inline __m256 BoxCoverage(const TBoxRowWide& b, int first, __m256 x, __m256 x1) {
  const __m256 xc = _mm256_add_ps(x, _mm256_set1_ps(0.5f));
  const float firstCentre = float(first) + 0.5f, lastCentre = float(first + 7) + 0.5f;
  const bool arcOnly = b.arcRow && (lastCentre < b.arcLeftValue || firstCentre > b.arcRightValue);
  const bool straightOnly =
      !b.arcRow || (firstCentre >= b.arcLeftValue && lastCentre <= b.arcRightValue);
  __m256 straight = _mm256_setzero_ps();
  if (!arcOnly) {
    const __m256 ox = _mm256_sub_ps(_mm256_min_ps(x1, b.right), _mm256_max_ps(x, b.left));
    straight = _mm256_mul_ps(Unit(ox), b.oy);
    if (straightOnly) return straight;
  }
  const __m256 ccx = _mm256_min_ps(_mm256_max_ps(xc, b.arcLeft), b.arcRight);
  const __m256 dx = _mm256_sub_ps(xc, ccx);
  const __m256 distance = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), b.dySquared));
  const __m256 arc = Unit(_mm256_add_ps(_mm256_sub_ps(b.radius, distance), _mm256_set1_ps(0.5f)));
  if (arcOnly) return arc;
  return Select(_mm256_cmp_ps(ccx, xc, _CMP_NEQ_UQ), arc, straight);
}

// Lanes of `x` in [begin, end), as all ones.
WIDE inline __m256 Within(__m256i x, int begin, int end) {
  const __m256i from = _mm256_cmpgt_epi32(x, _mm256_set1_epi32(begin - 1));
  const __m256i to = _mm256_cmpgt_epi32(_mm256_set1_epi32(end), x);
  return _mm256_castsi256_ps(_mm256_and_si256(from, to));
}

}  // namespace

WIDE void OverEdgesWide(std::uint8_t* line, int x0, int x1, const TBandRow& row,
                        const TStretch* stretches, int count, std::uint32_t color) {
  const TBoxRowWide outer = TBoxRowWide::Of(row.outer);
  const bool hasInner = row.innerAnyEnd > row.innerAnyBegin;
  const TBoxRowWide inner = TBoxRowWide::Of(hasInner ? row.inner : row.outer);
  const __m256i zero = _mm256_setzero_si256();
  // Two pixels of the colour in each half, as unpacking the pixels puts them.
  const __m256i colorLanes = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(color)), zero);
  const __m256 one = _mm256_set1_ps(1.0f);
  alignas(32) std::uint8_t block[32] = {};
  for (int s = 0; s < count; ++s) {
    const int end = stretches[s].end;
    for (int x = stretches[s].begin; x < end; x += 8) {
      const __m256i columns =
          _mm256_add_epi32(_mm256_set1_epi32(x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
      const __m256 xf = _mm256_cvtepi32_ps(columns);
      const __m256 xNext = _mm256_cvtepi32_ps(_mm256_add_epi32(columns, _mm256_set1_epi32(1)));
      // TBandRow::Coverage, with work on an outline left out where none of the eight needs it.
      const int last = x + 7;
      __m256 coverage = one;
      if (x < row.fullBegin || last >= row.fullEnd)
        coverage = Select(Within(columns, row.fullBegin, row.fullEnd), one,
                          BoxCoverage(outer, x, xf, xNext));
      // A stretch has no pixels wholly inside the inner outline (the hole): where it meets the
      // inner outline, the pixels are along it.
      if (hasInner && last >= row.innerAnyBegin && x < row.innerAnyEnd)
        coverage = _mm256_sub_ps(coverage,
                                 _mm256_and_ps(Within(columns, row.innerAnyBegin, row.innerAnyEnd),
                                               BoxCoverage(inner, x, xf, xNext)));
      // Pixels past the stretch, which begins inside `any`, at coverage 0: that leaves them as
      // they are.
      const __m256i before = _mm256_cmpgt_epi32(_mm256_set1_epi32(end), columns);
      coverage = _mm256_and_ps(_mm256_castsi256_ps(before), coverage);
      const __m256i bytes = _mm256_cvttps_epi32(_mm256_add_ps(
          _mm256_mul_ps(Unit(coverage), _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
      // Each coverage over its pixel's four lanes, in the order unpacking puts the pixels.
      const __m256i words = _mm256_packs_epi32(bytes, bytes);
      const __m256i pairs = _mm256_unpacklo_epi16(words, words);
      const __m256i coverageLow = _mm256_unpacklo_epi32(pairs, pairs);
      const __m256i coverageHigh = _mm256_unpackhi_epi32(pairs, pairs);

      // Eight pixels straight from the row where it has them, else through a block.
      std::uint8_t* p = line + 4 * std::ptrdiff_t(x - x0);
      const int here = x1 - x;
      std::uint8_t* at = p;
      if (here < 8) {
        std::memcpy(block, p, 4 * std::size_t(here));
        at = block;
      }
      const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
      const __m256i low = wide::OverWide(_mm256_unpacklo_epi8(dst, zero), colorLanes, coverageLow);
      const __m256i high =
          wide::OverWide(_mm256_unpackhi_epi8(dst, zero), colorLanes, coverageHigh);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_packus_epi16(low, high));
      if (here < 8) std::memcpy(p, block, 4 * std::size_t(here));
    }
  }
}

#else

void OverEdgesWide(std::uint8_t*, int, int, const TBandRow&, const TStretch*, int, std::uint32_t) {}

#endif

}  // namespace ui::render
