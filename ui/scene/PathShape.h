#pragma once
// TPathShape, "TPath" in forms: a shape whose outline is given as path data (PathData.h).

#include <string>
#include <string_view>

#include "ui/base/Path.h"
#include "ui/scene/Shape.h"

namespace ui {

class TPathShape : public TShape {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The figures as path data. Throws TPathDataError (PathData.h) for bad data and keeps what it
  // had; the empty string draws nothing.
  const std::string& Data() const { return data_; }
  void SetData(std::string_view data);
  // Stretch (the default) fits the figures' bounds into the drawing rectangle, each axis on its
  // own (an axis of no extent is centred in it); Original draws them in their own units.
  TPathWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(TPathWrapMode mode);

  // The figures as drawn on `rect`.
  TOutline Outline(const TRectF& rect) const override;
  // Inside the figures by nonzero winding (as filled on the local bounds, the stroke's outer
  // edge); an open figure counts as closed, and a path of no area is never hit.
  bool PointInObject(TPointF local) const override;

 protected:
  // The figures' bounds as drawn, and as far as the stroke's mitres may reach beyond them.
  TRectF DrawnRect() const override;

 private:
  // The figures as drawn on `rect`, as the wrap mode places them.
  TPath Placed(const TRectF& rect) const;

  std::string data_;
  TPath figures_;
  // The tight box around the figures, the curves' extremes included, when there are any.
  TRectF bounds_;
  bool hasFigures_ = false;
  TPathWrapMode wrapMode_ = TPathWrapMode::Stretch;
};

}  // namespace ui
