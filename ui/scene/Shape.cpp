/*
 * Draws shapes and describes their classes to the property system. Draw takes the start rectangle
 * from ShapeRect, lets ComputeShapeGeometry shrink it for the stroke, and builds the virtual
 * Outline on the result, so a shape kind supplies only its geometry and shares the drawing.
 * Changes to the radii and to the two brushes all end in AppearanceChanged.
 */
#include "ui/scene/Shape.h"

#include <algorithm>

#include "ui/base/ExactWrite.h"
#include "ui/rtti/PropInfo.h"
#include "ui/scene/Canvas.h"
#include "ui/scene/ShapeGeometry.h"

namespace ui {

TShape::TShape() {
  // Both callbacks capture this shape's address, so they hold only while the shape stays where it
  // was built; the brushes are its members and go with it.
  fill_.OnChange = [this] { AppearanceChanged(); };
  stroke_.OnChange = [this] { AppearanceChanged(); };
}

void TShape::Draw(TCanvas& canvas, float opacity) const {
  const TShapeGeometry g = ComputeShapeGeometry(ShapeRect(), Fill(), Stroke());
  if (!g.drawFill && !g.drawStroke) return;
  // Null stands for a part that is not drawn. The width comes from g and not from the brush,
  // because a stroke too thick for the shape is narrowed for drawing.
  canvas.FillAndStroke(Outline(g.rect), g.drawFill ? &Fill() : nullptr,
                       g.drawStroke ? &Stroke() : nullptr, g.strokeWidth, g.rect, opacity,
                       canvas.Device());
}

const TClassInfo& TShape::StaticClass() {
  // Fill and Stroke each have a const and a non-const overload; the casts pick the one whose brush
  // can be changed.
  static const TPropInfo props[] = {
      rtti::Object<static_cast<TBrush& (TShape::*)()>(&TShape::Fill)>("Fill"),
      rtti::Object<static_cast<TStrokeBrush& (TShape::*)()>(&TShape::Stroke)>("Stroke"),
  };
  static const TClassInfo info{"TShape", &TControl::StaticClass(), props};
  return info;
}

void TRectangle::SetXRadius(float r) {
  if (StoreBeyondTolerance(xRadius_, r)) AppearanceChanged();
}

void TRectangle::SetYRadius(float r) {
  if (StoreBeyondTolerance(yRadius_, r)) AppearanceChanged();
}

void TRectangle::SetCorners(TCorners c) {
  UpdateLook(corners_, c);
}

void TRectangle::SetCornerType(TCornerType t) {
  UpdateLook(cornerType_, t);
}

void TRectangle::SetSides(TSides s) {
  UpdateLook(sides_, s);
}

TOutline TRectangle::Outline(const TRectF& rect) const {
  return TOutline::Box(rect, xRadius_, yRadius_, corners_, cornerType_ == TCornerType::Bevel,
                       sides_);
}

const TClassInfo& TRectangle::StaticClass() {
  using C = TRectangle;
  static const TPropInfo props[] = {
      rtti::Float<&C::XRadius, &C::SetXRadius>("XRadius").Range(0),
      rtti::Float<&C::YRadius, &C::SetYRadius>("YRadius").Range(0),
      rtti::Set<&C::Corners, &C::SetCorners>("Corners", kCornerInfo),
      rtti::Enumeration<&C::CornerType, &C::SetCornerType>("CornerType", kCornerTypeInfo),
      rtti::Set<&C::Sides, &C::SetSides>("Sides", kSideInfo),
  };
  static const TClassInfo info{
      "TRectangle", &TShape::StaticClass(), props,
      []() -> std::unique_ptr<TComponent> { return std::make_unique<TRectangle>(); }};
  return info;
}

TRectF TCircle::ShapeRect() const {
  // Bounds of 100 by 60 give s = 60, left = 20 and top = 0: the square from (20, 0) to (80, 60).
  const float s = std::min(Width(), Height());
  const float left = (Width() - s) / 2, top = (Height() - s) / 2;
  return {left, top, left + s, top + s};
}

bool TCircle::PointInObject(TPointF local) const {
  if (Width() * Height() == 0) return false;
  return Outline(ShapeRect()).Contains(local);
}

const TClassInfo& TCircle::StaticClass() {
  static const TClassInfo info{
      "TCircle", &TShape::StaticClass(), {}, []() -> std::unique_ptr<TComponent> {
        return std::make_unique<TCircle>();
      }};
  return info;
}

const TClassInfo& TLayout::StaticClass() {
  static const TClassInfo info{
      "TLayout", &TControl::StaticClass(), {}, []() -> std::unique_ptr<TComponent> {
        return std::make_unique<TLayout>();
      }};
  return info;
}

}  // namespace ui
