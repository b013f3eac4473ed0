#include "ui/base/Path.h"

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

}  // namespace ui
