#pragma once
// Figures of lines and cubic Bézier curves in some plane: what shapes, glyphs and strokes are
// made of before a renderer sees them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/base/Geometry.h"

namespace ui {

// Closed figures of lines and cubic Bézier curves. Each figure starts with a move; a figure that
// is not closed explicitly is closed by filling, and stroked open.
class TPath {
 public:
  enum class TVerb : std::uint8_t { Move, Line, Cubic, Close };

  void MoveTo(TPointF p);
  void LineTo(TPointF p);
  void CurveTo(TPointF c1, TPointF c2, TPointF end);
  void Close();
  // Room for this many more verbs and points, so that a figure of known size grows once.
  void Reserve(std::size_t verbs, std::size_t points) {
    verbs_.reserve(verbs_.size() + verbs);
    points_.reserve(points_.size() + points);
  }

  bool IsEmpty() const { return verbs_.empty(); }
  std::span<const TVerb> Verbs() const { return verbs_; }
  // One point per move and line, three per curve, none per close, in the order of the verbs.
  std::span<const TPointF> Points() const { return points_; }

 private:
  std::vector<TVerb> verbs_;
  std::vector<TPointF> points_;
};

}  // namespace ui
