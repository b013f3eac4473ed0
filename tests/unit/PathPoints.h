#pragma once
// What tests read of a path: its points in order, and the box around them.

#include <algorithm>
#include <vector>

#include "ui/base/Path.h"

namespace ui::test {

inline std::vector<TPointF> PointsOf(const TPath& path) {
  return {path.Points().begin(), path.Points().end()};
}

// The box around a path's points, control points included: a curve lies within them. The path
// must have a point.
inline TRectF BoxOf(const TPath& path) {
  const auto p = path.Points();
  TRectF box{p[0].X, p[0].Y, p[0].X, p[0].Y};
  for (TPointF q : p)
    box = {std::min(box.Left, q.X), std::min(box.Top, q.Y), std::max(box.Right, q.X),
           std::max(box.Bottom, q.Y)};
  return box;
}

}  // namespace ui::test
