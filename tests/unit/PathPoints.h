#pragma once
// What tests read of a path: its points in order, and the box around them.

#include <vector>

#include "ui/base/Path.h"

namespace ui::test {

inline std::vector<TPointF> PointsOf(const TPath& path) {
  return {path.Points().begin(), path.Points().end()};
}

// The box around a path's points, control points included: a curve lies within them. The path
// must have a point.
inline TRectF BoxOf(const TPath& path) {
  return PointsBox(path).value();
}

}  // namespace ui::test
