#pragma once
// TEllipse: the ellipse inscribed in the control's bounds.

#include "ui/scene/Shape.h"

namespace ui {

class TEllipse : public TShape {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The ellipse inscribed in `rect`: unequal sides draw an ellipse, not the smaller circle.
  TOutline Outline(const TRectF& rect) const override { return TOutline::Ellipse(rect); }
  // Inside the ellipse inscribed in the bounds: the outer edge of the stroke. Never hit when the
  // bounds have no area.
  bool PointInObject(TPointF local) const override;

 protected:
  // Its bounds, and as far as a mitred stroke may reach beyond them: unequal sides are stroked as
  // a flattened figure whose pieces are joined.
  TRectF DrawnRect() const override;
};

}  // namespace ui
