#pragma once
// Figures of lines and cubic Bézier curves in some plane: what shapes, glyphs and strokes are
// made of before a renderer sees them.

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The box around every point of `path`, control points too, so that its curves lie within it;
// nothing when it has no points.
std::optional<TRectF> PointsBox(const TPath& path);

// Adds `path`'s figures to `out` with every point, control points too, replaced by `map(point)`.
template <class TMap>
void AddMappedPoints(TPath& out, const TPath& path, TMap&& map) {
  out.Reserve(path.Verbs().size(), path.Points().size());
  const auto points = path.Points();
  std::size_t i = 0;
  for (TPath::TVerb verb : path.Verbs()) {
    switch (verb) {
      case TPath::TVerb::Move:
        out.MoveTo(map(points[i++]));
        break;
      case TPath::TVerb::Line:
        out.LineTo(map(points[i++]));
        break;
      case TPath::TVerb::Cubic:
        out.CurveTo(map(points[i]), map(points[i + 1]), map(points[i + 2]));
        i += 3;
        break;
      case TPath::TVerb::Close:
        out.Close();
        break;
    }
  }
}

// `path` with every point, control points too, replaced by `map(point)`: the same figures moved,
// scaled or slanted. Room for `extraVerbs` and `extraPoints` more is reserved.
template <class TMap>
TPath MapPoints(const TPath& path, TMap&& map, std::size_t extraVerbs = 0,
                std::size_t extraPoints = 0) {
  TPath out;
  out.Reserve(path.Verbs().size() + extraVerbs, path.Points().size() + extraPoints);
  AddMappedPoints(out, path, map);
  return out;
}

}  // namespace ui
