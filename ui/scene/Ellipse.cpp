/*
 * Supplies the drawn extent and hit test of an ellipse, the first widened by the stroke's reach,
 * the second taken from the outline.
 */
#include "ui/scene/Ellipse.h"

#include "ui/scene/ShapeGeometry.h"

namespace ui {

TRectF TEllipse::DrawnRect() const {
  const TShapeGeometry g = ComputeShapeGeometry(ShapeRect(), Fill(), Stroke());
  const float reach = StrokeReach(g, Stroke());
  // The bounds stay included even where the shape's own rectangle is smaller.
  return LocalRect().Union(g.rect.Inflated(reach, reach));
}

bool TEllipse::PointInObject(TPointF local) const {
  if (Width() * Height() == 0) return false;
  return Outline(ShapeRect()).Contains(local);
}

const TClassInfo& TEllipse::StaticClass() {
  static const TClassInfo info{
      "TEllipse", &TShape::StaticClass(), {}, []() -> std::unique_ptr<TComponent> {
        return std::make_unique<TEllipse>();
      }};
  return info;
}

}  // namespace ui
