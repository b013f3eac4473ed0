#pragma once
// TBandRow::Coverage for four pixels at a time in SSE2 registers: the same operations lane by lane,
// which give the same results (the square root is exact in both). What the rows of a band share
// is spread over the lanes once, what a row adds once for the row.

#include "ui/render/VectorCode.h"

#if BRINDLOW_SSE2

#include <emmintrin.h>

#include "ui/render/Coverage.h"

namespace ui::render {

// TBoxRow::Coverage, lane by lane.
class TBoxRowLanes {
 public:
  // The box of `b`, any row of it.
  explicit TBoxRowLanes(const TBoxRow& b)
      : left_(_mm_set1_ps(b.left_)),
        right_(_mm_set1_ps(b.right_)),
        arcLeft_(_mm_set1_ps(b.arcLeft_)),
        arcRight_(_mm_set1_ps(b.arcRight_)),
        radius_(_mm_set1_ps(b.radius_)) {}

  // The row of `b`, a row of the same box.
  void SetRow(const TBoxRow& b) {
    oy_ = _mm_set1_ps(b.oy_);
    dySquared_ = _mm_set1_ps(b.dy_ * b.dy_);
    arcRow_ = b.arcRow_;
  }

  static __m128 Unit(__m128 v) {
    return _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
  }

  static __m128 Select(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
  }

  // `x` the columns as floats, `x1` one more than each.
  __m128 Coverage(__m128 x, __m128 x1) const {
    const __m128 ox = _mm_sub_ps(_mm_min_ps(x1, right_), _mm_max_ps(x, left_));
    const __m128 straight = _mm_mul_ps(Unit(ox), oy_);
    if (!arcRow_) return straight;
    const __m128 xc = _mm_add_ps(x, _mm_set1_ps(0.5f));
    const __m128 ccx = _mm_min_ps(_mm_max_ps(xc, arcLeft_), arcRight_);
    const __m128 dx = _mm_sub_ps(xc, ccx);
    const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), dySquared_));
    const __m128 arc = Unit(_mm_add_ps(_mm_sub_ps(radius_, distance), _mm_set1_ps(0.5f)));
    return Select(_mm_cmpneq_ps(ccx, xc), arc, straight);
  }

 private:
  __m128 left_, right_, arcLeft_, arcRight_, radius_;
  __m128 oy_ = _mm_setzero_ps(), dySquared_ = _mm_setzero_ps();
  bool arcRow_ = false;
};

// TBandRow::Coverage, lane by lane, for the rows of one band.
class TBandRowLanes {
 public:
  explicit TBandRowLanes(const TBand& band) : outer_(band.OuterRow(0)), inner_(band.InnerRow(0)) {}

  void SetRow(const TBandRow& row) {
    any_ = Span(row.anyBegin, row.anyEnd);
    full_ = Span(row.fullBegin, row.fullEnd);
    innerAny_ = Span(row.innerAnyBegin, row.innerAnyEnd);
    innerFull_ = Span(row.innerFullBegin, row.innerFullEnd);
    fullBegin_ = row.fullBegin;
    fullEnd_ = row.fullEnd;
    innerAnyBegin_ = row.innerAnyBegin;
    innerAnyEnd_ = row.innerAnyEnd;
    hasInner_ = row.innerAnyEnd > row.innerAnyBegin;
    outer_.SetRow(row.outer);
    if (hasInner_) inner_.SetRow(row.inner);
  }

  // The coverages of the four columns from `first` on, 0 to 255 in 32-bit lanes. Work on an
  // outline is left out where none of the four needs it: wholly inside the outer one, or clear of
  // the inner one.
  __m128i Coverage(int first) const {
    const __m128i x = _mm_add_epi32(_mm_set1_epi32(first), _mm_setr_epi32(0, 1, 2, 3));
    const __m128 xf = _mm_cvtepi32_ps(x);
    const __m128 x1 = _mm_cvtepi32_ps(_mm_add_epi32(x, _mm_set1_epi32(1)));
    const int last = first + 3;
    const __m128 one = _mm_set1_ps(1.0f);
    __m128 coverage = one;
    if (first < fullBegin_ || last >= fullEnd_)
      coverage = TBoxRowLanes::Select(Within(x, full_), one, outer_.Coverage(xf, x1));
    if (hasInner_ && last >= innerAnyBegin_ && first < innerAnyEnd_) {
      const __m128 inner =
          TBoxRowLanes::Select(Within(x, innerFull_), one, inner_.Coverage(xf, x1));
      coverage = _mm_sub_ps(coverage, _mm_and_ps(Within(x, innerAny_), inner));
    }
    coverage = _mm_and_ps(Within(x, any_), coverage);
    const __m128 scaled = _mm_add_ps(_mm_mul_ps(TBoxRowLanes::Unit(coverage), _mm_set1_ps(255.0f)),
                                     _mm_set1_ps(0.5f));
    return _mm_cvttps_epi32(scaled);
  }

 private:
  // A span as its first column less one and its end, for comparisons that hold inside it.
  struct TSpanLanes {
    __m128i before, end;
  };

  static TSpanLanes Span(int begin, int end) {
    return {_mm_set1_epi32(begin - 1), _mm_set1_epi32(end)};
  }

  // Lanes of `x` in the span, as all ones.
  static __m128 Within(__m128i x, const TSpanLanes& s) {
    return _mm_castsi128_ps(_mm_and_si128(_mm_cmpgt_epi32(x, s.before), _mm_cmplt_epi32(x, s.end)));
  }

  TBoxRowLanes outer_, inner_;
  TSpanLanes any_{}, full_{}, innerAny_{}, innerFull_{};
  int fullBegin_ = 0, fullEnd_ = 0, innerAnyBegin_ = 0, innerAnyEnd_ = 0;
  bool hasInner_ = false;
};

}  // namespace ui::render

#endif
