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

// The columns of the row whose pixel centres lie at `yc` where PixelCoverage is 1 (level -0.5) or
// above 0 (level +0.5). Both are the box grown by the level: the coverage is 1 at centres at least
// half a pixel inside every edge and arc, and 0 from half a pixel outside.
TSpan LevelSpan(const TRoundBox& b, float radius, float yc, float level) {
  const float cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  const float halfWidth = (b.right - b.left) / 2 + level;
  const float halfHeight = (b.bottom - b.top) / 2 + level;
  if (!(halfWidth > 0) || !(halfHeight > 0)) return {};
  const float dy = std::fabs(yc - cy);
  float half = halfWidth;
  if (radius > 0) {
    const float r = radius + level;
    const float straight = halfHeight - r;
    if (dy > straight) {
      const float e = dy - straight;
      if (e > r) return {};
      half = halfWidth - r + std::sqrt(r * r - e * e);
    }
  } else if (dy > halfHeight) {
    return {};
  }
  return {Ceil(cx - half - 0.5f), Floor(cx + half - 0.5f) + 1};
}

std::uint8_t ToByte(float coverage) {
  return std::uint8_t(std::clamp(coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Coverage(const TRoundBox& b, float radius, int x, int y) {
  const float xc = float(x) + 0.5f, yc = float(y) + 0.5f;
  if (radius > 0) {
    const float ccx = std::clamp(xc, b.left + radius, b.right - radius);
    const float ccy = std::clamp(yc, b.top + radius, b.bottom - radius);
    if (ccx != xc && ccy != yc) {
      const float dx = xc - ccx, dy = yc - ccy;
      return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
    }
  }
  const float ox = std::min(float(x + 1), b.right) - std::max(float(x), b.left);
  const float oy = std::min(float(y + 1), b.bottom) - std::max(float(y), b.top);
  return std::clamp(ox, 0.0f, 1.0f) * std::clamp(oy, 0.0f, 1.0f);
}

}  // namespace

TRoundBox Grown(const TRoundBox& box, float dx, float dy) {
  const float radius = box.radius > 0 ? std::max(0.0f, box.radius + dx) : 0.0f;
  return {box.left - dx, box.top - dy, box.right + dx, box.bottom + dy, radius};
}

float PixelCoverage(const TRoundBox& box, int x, int y) {
  if (box.Empty()) return 0;
  return Coverage(box, EffectiveRadius(box), x, y);
}

void RasterizeBand(std::uint8_t* mask, int stride, int x0, int y0, int width, int height,
                   const TRoundBox& outer, const TRoundBox& inner) {
  const bool hasOuter = !outer.Empty(), hasInner = hasOuter && !inner.Empty();
  const float outerRadius = hasOuter ? EffectiveRadius(outer) : 0;
  const float innerRadius = hasInner ? EffectiveRadius(inner) : 0;
  const int x1 = x0 + width;
  for (int row = 0; row < height; ++row) {
    std::uint8_t* line = mask + std::ptrdiff_t(row) * stride;
    std::memset(line, 0, std::size_t(width));
    if (!hasOuter) continue;
    const int y = y0 + row;
    const float yc = float(y) + 0.5f;
    const TSpan any = Clipped(LevelSpan(outer, outerRadius, yc, 0.5f), x0, x1);
    if (any.Empty()) continue;
    const TSpan full = Clipped(LevelSpan(outer, outerRadius, yc, -0.5f), any.begin, any.end);
    TSpan innerAny, innerFull;
    if (hasInner) {
      innerAny = Clipped(LevelSpan(inner, innerRadius, yc, 0.5f), any.begin, any.end);
      innerFull = Clipped(LevelSpan(inner, innerRadius, yc, -0.5f), innerAny.begin, innerAny.end);
    }
    auto fill = [&](int from, int to) {
      if (to > from) std::memset(line + (from - x0), 255, std::size_t(to - from));
    };
    auto compute = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        float c = Coverage(outer, outerRadius, x, y);
        if (hasInner) c -= Coverage(inner, innerRadius, x, y);
        line[x - x0] = ToByte(c);
      }
    };
    // Wholly covered: inside the outer box by half a pixel, and clear of the inner one.
    if (innerAny.Empty()) {
      fill(full.begin, full.end);
    } else {
      fill(full.begin, std::min(full.end, innerAny.begin));
      fill(std::max(full.begin, innerAny.end), full.end);
    }
    // Along the outer edge, and along the inner one; wholly inside the inner box stays 0.
    if (full.Empty()) {
      compute(any.begin, any.end);
    } else {
      compute(any.begin, full.begin);
      compute(full.end, any.end);
    }
    if (!innerAny.Empty()) {
      if (innerFull.Empty()) {
        compute(innerAny.begin, innerAny.end);
      } else {
        compute(innerAny.begin, innerFull.begin);
        compute(innerFull.end, innerAny.end);
      }
    }
  }
}

}  // namespace ui::render
