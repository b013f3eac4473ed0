#pragma once
// Points and rectangles in logical pixels, single precision.

#include <algorithm>
#include <cmath>

namespace ui {

// Two floats count as the same value when they differ by at most `epsilon`; property setters use
// this to ignore changes too small to matter.
inline bool SameValue(float a, float b, float epsilon) {
  return std::fabs(a - b) <= epsilon;
}
inline constexpr float kPropertyEpsilon = 0.0001f;

struct TPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

struct TRectF {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;

  static TRectF FromSize(float left, float top, float width, float height) {
    return {left, top, left + width, top + height};
  }
  float Width() const { return Right - Left; }
  float Height() const { return Bottom - Top; }
  bool IsEmpty() const { return !(Right > Left) || !(Bottom > Top); }
  bool Contains(TPointF p) const {
    return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom;
  }
  // Whether `o` lies wholly inside (edges may touch).
  bool Contains(const TRectF& o) const {
    return Left <= o.Left && Top <= o.Top && Right >= o.Right && Bottom >= o.Bottom;
  }
  bool IntersectsWith(const TRectF& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
  }
  TRectF Intersect(const TRectF& o) const {
    TRectF r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
             std::min(Bottom, o.Bottom)};
    return r.IsEmpty() ? TRectF{} : r;
  }
  TRectF Union(const TRectF& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
            std::max(Bottom, o.Bottom)};
  }
  TRectF Inflated(float dx, float dy) const {
    return {Left - dx, Top - dy, Right + dx, Bottom + dy};
  }
  friend bool operator==(const TRectF&, const TRectF&) = default;
};

}  // namespace ui
