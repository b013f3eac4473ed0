#include "ui/render/Coverage.h"
#include "ui/render/VectorCode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if BRINDLOW_SSE2
#include <emmintrin.h>
#endif

namespace ui::render {
namespace {

// Below half a pixel a rounded corner differs from a square one by less than a twentieth of one
// pixel, which the exact overlap of a square corner renders better than the distance estimate.
float EffectiveRadius(const TRoundBox& b) {
  const float limit = std::min(b.right - b.left, b.bottom - b.top) / 2;
  return b.radius >= 0.5f ? std::min(b.radius, limit) : 0.0f;
}

// Whole-number rounding without a library call (which it is on processors without SSE4.1); the
// values are pixel coordinates, far inside the range of int.
int Floor(float v) {
  const int i = int(v);
  return i - (float(i) > v);
}
int Ceil(float v) {
  const int i = int(v);
  return i + (float(i) < v);
}

// A run of pixel columns [begin, end).
struct TSpan {
  int begin = 0, end = 0;
  bool Empty() const { return end <= begin; }
};

[[maybe_unused]] TSpan Clipped(TSpan s, int from, int to) {
  s.begin = std::max(s.begin, from);
  s.end = std::min(s.end, to);
  if (s.end < s.begin) s.end = s.begin;
  return s;
}

// The columns of a row, whose pixel centres lie at `yc`, where PixelCoverage is 1 (level -0.5) or
// above 0 (level +0.5). Both are the box grown by the level: the coverage is 1 at centres at least
// half a pixel inside every edge and arc, and 0 from half a pixel outside. Without branches, so
// that the rows of a band are worked out side by side.
struct TLevelCurve {
  float cx, cy, halfWidth, halfHeight, r, straight;
  bool some;

  TLevelCurve(const TRoundBox& b, float radius, float level)
      : cx((b.left + b.right) / 2),
        cy((b.top + b.bottom) / 2),
        halfWidth((b.right - b.left) / 2 + level),
        halfHeight((b.bottom - b.top) / 2 + level),
        r(radius > 0 ? radius + level : 0.0f),
        straight(halfHeight - r),
        some(halfWidth > 0 && halfHeight > 0) {}

  TSpan At(float yc) const {
    const float dy = std::fabs(yc - cy);
    const float e = dy - straight;
    const bool inside = some && (dy <= straight || e <= r);
    const float half =
        dy > straight ? halfWidth - r + std::sqrt(std::max(r * r - e * e, 0.0f)) : halfWidth;
    const int begin = Ceil(cx - half - 0.5f), end = Floor(cx + half - 0.5f) + 1;
    return inside ? TSpan{begin, end} : TSpan{};
  }

#if BRINDLOW_SSE2
  // At for the four rows whose pixel centres lie at `yc`, with the same operations lane by lane,
  // which give the same spans: the rows of a band take a quarter of the work.
  void At(__m128 yc, __m128i& begins, __m128i& ends) const {
    const __m128 dy = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_sub_ps(yc, _mm_set1_ps(cy)));
    const __m128 straightLanes = _mm_set1_ps(straight), rLanes = _mm_set1_ps(r);
    const __m128 e = _mm_sub_ps(dy, straightLanes);
    const __m128 inside =
        _mm_and_ps(_mm_castsi128_ps(_mm_set1_epi32(some ? -1 : 0)),
                   _mm_or_ps(_mm_cmple_ps(dy, straightLanes), _mm_cmple_ps(e, rLanes)));
    const __m128 root = _mm_sqrt_ps(
        _mm_max_ps(_mm_sub_ps(_mm_mul_ps(rLanes, rLanes), _mm_mul_ps(e, e)), _mm_setzero_ps()));
    const __m128 onArc = _mm_cmpgt_ps(dy, straightLanes);
    const __m128 halfLanes = _mm_set1_ps(halfWidth);
    const __m128 half =
        _mm_or_ps(_mm_and_ps(onArc, _mm_add_ps(_mm_sub_ps(halfLanes, rLanes), root)),
                  _mm_andnot_ps(onArc, halfLanes));
    const __m128 c = _mm_set1_ps(cx), pointFive = _mm_set1_ps(0.5f);
    const __m128 low = _mm_sub_ps(_mm_sub_ps(c, half), pointFive);
    const __m128 high = _mm_sub_ps(_mm_add_ps(c, half), pointFive);
    // Ceil and Floor as above: truncated, then one up or down where that went the wrong way.
    const __m128i lowWhole = _mm_cvttps_epi32(low), highWhole = _mm_cvttps_epi32(high);
    const __m128i begin =
        _mm_sub_epi32(lowWhole, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(lowWhole), low)));
    const __m128i end = _mm_sub_epi32(
        _mm_add_epi32(highWhole, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(highWhole), high))),
        _mm_set1_epi32(-1));
    begins = _mm_and_si128(begin, _mm_castps_si128(inside));
    ends = _mm_and_si128(end, _mm_castps_si128(inside));
  }
#endif
};

}  // namespace

TRoundBox Grown(const TRoundBox& box, float dx, float dy) {
  const float radius = box.radius > 0 ? std::max(0.0f, box.radius + dx) : 0.0f;
  return {box.left - dx, box.top - dy, box.right + dx, box.bottom + dy, radius};
}

float PixelCoverage(const TRoundBox& box, int x, int y) {
  if (box.Empty()) return 0;
  return TBoxRow(box, EffectiveRadius(box), y).Coverage(x);
}

#if BRINDLOW_SSE2
namespace {

__m128i Max(__m128i a, __m128i b) {
  const __m128i greater = _mm_cmpgt_epi32(a, b);
  return _mm_or_si128(_mm_and_si128(greater, a), _mm_andnot_si128(greater, b));
}

__m128i Min(__m128i a, __m128i b) {
  const __m128i greater = _mm_cmpgt_epi32(a, b);
  return _mm_or_si128(_mm_and_si128(greater, b), _mm_andnot_si128(greater, a));
}

// Clipped for four spans.
void Clip(__m128i& begin, __m128i& end, __m128i from, __m128i to) {
  begin = Max(begin, from);
  end = Max(Min(end, to), begin);
}

}  // namespace
#endif

void TBand::Reset(const TRoundBox& outer, const TRoundBox& inner, int x0, int y0, int width,
                  int height) {
  outer_ = outer;
  inner_ = inner;
  y0_ = y0;
  outerRadius_ = innerRadius_ = 0;
  height_ = stride_ = 0;
  const bool hasOuter = !outer.Empty(), hasInner = hasOuter && !inner.Empty();
  if (!hasOuter || height <= 0 || width <= 0) return;
  outerRadius_ = EffectiveRadius(outer_);
  if (hasInner) innerRadius_ = EffectiveRadius(inner_);
  const TLevelCurve any(outer_, outerRadius_, 0.5f), full(outer_, outerRadius_, -0.5f);
  const TLevelCurve innerAny(inner_, innerRadius_, 0.5f), innerFull(inner_, innerRadius_, -0.5f);
  const int x1 = x0 + width;
  height_ = height;
  // Room for whole groups of four rows.
  stride_ = (height + 3) & ~3;
  if (capacity_ < 8 * std::size_t(stride_)) {
    capacity_ = 8 * std::size_t(stride_);
    spans_.reset(new std::int32_t[capacity_]);
  }
#if BRINDLOW_SSE2
  const __m128i from = _mm_set1_epi32(x0), to = _mm_set1_epi32(x1);
  for (int i = 0; i < height; i += 4) {
    const __m128 yc = _mm_add_ps(
        _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(y0 + i), _mm_setr_epi32(0, 1, 2, 3))),
        _mm_set1_ps(0.5f));
    __m128i spans[8];
    any.At(yc, spans[0], spans[1]);
    full.At(yc, spans[2], spans[3]);
    if (hasInner) {
      innerAny.At(yc, spans[4], spans[5]);
      innerFull.At(yc, spans[6], spans[7]);
    } else {
      spans[4] = spans[5] = spans[6] = spans[7] = _mm_setzero_si128();
    }
    // Each span within the block and the one it lies in.
    Clip(spans[0], spans[1], from, to);
    Clip(spans[2], spans[3], spans[0], spans[1]);
    Clip(spans[4], spans[5], spans[0], spans[1]);
    Clip(spans[6], spans[7], spans[4], spans[5]);
    for (int k = 0; k < 8; ++k)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(&spans_[std::size_t(k * stride_ + i)]), spans[k]);
  }
#else
  for (int i = 0; i < height; ++i) {
    const float yc = float(y0 + i) + 0.5f;
    TSpan s[4] = {any.At(yc), full.At(yc), hasInner ? innerAny.At(yc) : TSpan{},
                  hasInner ? innerFull.At(yc) : TSpan{}};
    // Each span within the block and the one it lies in.
    s[0] = Clipped(s[0], x0, x1);
    s[1] = Clipped(s[1], s[0].begin, s[0].end);
    s[2] = Clipped(s[2], s[0].begin, s[0].end);
    s[3] = Clipped(s[3], s[2].begin, s[2].end);
    for (int k = 0; k < 4; ++k) {
      spans_[std::size_t(2 * k * stride_ + i)] = s[k].begin;
      spans_[std::size_t((2 * k + 1) * stride_ + i)] = s[k].end;
    }
  }
#endif
}

void RasterizeBand(std::uint8_t* mask, int stride, int x0, int y0, int width, int height,
                   const TRoundBox& outer, const TRoundBox& inner) {
  const TBand band(outer, inner, x0, y0, width, height);
  TBandRow row;
  for (int r = 0; r < height; ++r) {
    std::uint8_t* line = mask + std::ptrdiff_t(r) * stride;
    std::memset(line, 0, std::size_t(width));
    band.Row(y0 + r, row);
    for (int x = row.anyBegin; x < row.anyEnd;) {
      const bool clearOfInner = x < row.innerAnyBegin || x >= row.innerAnyEnd;
      if (x >= row.fullBegin && x < row.fullEnd && clearOfInner) {
        // Wholly covered up to the end of `full` or the start of the inner outline.
        const int end =
            x < row.innerAnyBegin ? std::min(row.fullEnd, row.innerAnyBegin) : row.fullEnd;
        std::memset(line + (x - x0), 255, std::size_t(end - x));
        x = end;
      } else if (x >= row.innerFullBegin && x < row.innerFullEnd) {
        x = row.innerFullEnd;  // the hole stays clear
      } else {
        line[x - x0] = row.Coverage(x);
        ++x;
      }
    }
  }
}

}  // namespace ui::render
