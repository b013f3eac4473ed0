#include "ui/render/Coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

TSpan Clipped(TSpan s, int from, int to) {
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

TBoxRow::TBoxRow(const TRoundBox& box, float radius, int y)
    : left_(box.left),
      right_(box.right),
      radius_(radius),
      arcLeft_(box.left + radius),
      arcRight_(box.right - radius) {
  const float yc = float(y) + 0.5f;
  if (radius > 0) {
    // Not std::clamp: rounding may leave the bounds of a circle's centre a hair the wrong way.
    const float ccy = std::min(std::max(yc, box.top + radius), box.bottom - radius);
    dy_ = yc - ccy;
    arcRow_ = ccy != yc;
  }
  oy_ = Unit(std::min(float(y + 1), box.bottom) - std::max(float(y), box.top));
}

TBand::TBand(const TRoundBox& outer, const TRoundBox& inner, int y0, int height)
    : outer_(outer),
      inner_(inner),
      hasOuter_(!outer.Empty()),
      hasInner_(hasOuter_ && !inner.Empty()),
      y0_(y0) {
  if (!hasOuter_ || height <= 0) return;
  outerRadius_ = EffectiveRadius(outer_);
  if (hasInner_) innerRadius_ = EffectiveRadius(inner_);
  const TLevelCurve any(outer_, outerRadius_, 0.5f), full(outer_, outerRadius_, -0.5f);
  const TLevelCurve innerAny(inner_, innerRadius_, 0.5f), innerFull(inner_, innerRadius_, -0.5f);
  levels_.reserve(std::size_t(height));
  for (int i = 0; i < height; ++i) {
    const float yc = float(y0 + i) + 0.5f;
    const TSpan a = any.At(yc), f = full.At(yc);
    const TSpan ia = hasInner_ ? innerAny.At(yc) : TSpan{};
    const TSpan iff = hasInner_ ? innerFull.At(yc) : TSpan{};
    levels_.push_back({a.begin, a.end, f.begin, f.end, ia.begin, ia.end, iff.begin, iff.end});
  }
}

void TBand::Row(int y, int from, int to, TBandRow& row) const {
  row.count = 0;
  row.anyBegin = row.anyEnd = row.fullBegin = row.fullEnd = 0;
  row.innerAnyBegin = row.innerAnyEnd = row.innerFullBegin = row.innerFullEnd = 0;
  const int index = y - y0_;
  if (index < 0 || std::size_t(index) >= levels_.size()) return;
  const TLevels& l = levels_[std::size_t(index)];
  const TSpan any = Clipped({l.anyBegin, l.anyEnd}, from, to);
  if (any.Empty()) return;
  const TSpan full = Clipped({l.fullBegin, l.fullEnd}, any.begin, any.end);
  const TSpan innerAny = Clipped({l.innerAnyBegin, l.innerAnyEnd}, any.begin, any.end);
  const TSpan innerFull = Clipped({l.innerFullBegin, l.innerFullEnd}, innerAny.begin, innerAny.end);
  row.anyBegin = any.begin;
  row.anyEnd = any.end;
  row.fullBegin = full.begin;
  row.fullEnd = full.end;
  row.innerAnyBegin = innerAny.begin;
  row.innerAnyEnd = innerAny.end;
  row.innerFullBegin = innerFull.begin;
  row.innerFullEnd = innerFull.end;
  row.outer = TBoxRow(outer_, outerRadius_, y);
  if (!innerAny.Empty()) row.inner = TBoxRow(inner_, innerRadius_, y);

  // The covered pixels are those of `any` on either side of the hole wholly inside the inner
  // outline; on each side, those wholly inside the outer outline and clear of the inner one form
  // the full run.
  auto add = [&](int begin, int end, bool isFull) {
    if (end > begin) row.runs[row.count++] = {begin, end, isFull};
  };
  auto side = [&](int begin, int end, int wholeBegin, int wholeEnd) {
    wholeBegin = std::min(std::max(wholeBegin, begin), end);
    wholeEnd = std::min(std::max(wholeEnd, wholeBegin), end);
    add(begin, wholeBegin, false);
    add(wholeBegin, wholeEnd, true);
    add(wholeEnd, end, false);
  };
  if (innerAny.Empty()) {
    side(any.begin, any.end, full.begin, full.end);
    return;
  }
  const int holeBegin = innerFull.Empty() ? any.end : innerFull.begin;
  const int holeEnd = innerFull.Empty() ? any.end : innerFull.end;
  side(any.begin, holeBegin, full.begin, std::min(full.end, innerAny.begin));
  side(holeEnd, any.end, std::max(full.begin, innerAny.end), full.end);
}

void RasterizeBand(std::uint8_t* mask, int stride, int x0, int y0, int width, int height,
                   const TRoundBox& outer, const TRoundBox& inner) {
  const TBand band(outer, inner, y0, height);
  TBandRow row;
  for (int r = 0; r < height; ++r) {
    std::uint8_t* line = mask + std::ptrdiff_t(r) * stride;
    std::memset(line, 0, std::size_t(width));
    band.Row(y0 + r, x0, x0 + width, row);
    for (int i = 0; i < row.count; ++i) {
      const TCoverRun& run = row.runs[i];
      if (run.full) {
        std::memset(line + (run.begin - x0), 255, std::size_t(run.end - run.begin));
      } else {
        for (int x = run.begin; x < run.end; ++x) line[x - x0] = row.Coverage(x);
      }
    }
  }
}

}  // namespace ui::render
