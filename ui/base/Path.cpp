#include "ui/base/Path.h"

#include <algorithm>

namespace ui {

void TPath::MoveTo(TPointF p) {
  verbs_.push_back(TVerb::Move);
  points_.push_back(p);
}

void TPath::LineTo(TPointF p) {
  verbs_.push_back(TVerb::Line);
  points_.push_back(p);
}

void TPath::CurveTo(TPointF c1, TPointF c2, TPointF end) {
  verbs_.push_back(TVerb::Cubic);
  points_.insert(points_.end(), {c1, c2, end});
}

void TPath::Close() {
  verbs_.push_back(TVerb::Close);
}

std::optional<TRectF> PointsBox(const TPath& path) {
  const auto points = path.Points();
  if (points.empty()) return std::nullopt;
  TRectF box{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (TPointF p : points)
    box = {std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X),
           std::max(box.Bottom, p.Y)};
  return box;
}

}  // namespace ui
