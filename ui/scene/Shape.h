#pragma once
// TShape: a control drawn from a fill and a stroke brush.

#include "ui/scene/Brush.h"
#include "ui/scene/Control.h"
#include "ui/scene/Outline.h"

namespace ui {

class TShape : public TControl {
 public:
  TShape();
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  // Fill, then stroke, as two operations on one outline on the drawing rectangle: a translucent
  // stroke lets the fill show through.
  void Draw(TCanvas& canvas, float opacity) const override;

  TBrush& Fill() { return fill_; }
  const TBrush& Fill() const { return fill_; }
  TStrokeBrush& Stroke() { return stroke_; }
  const TStrokeBrush& Stroke() const { return stroke_; }

  // The start rectangle of drawing in local coordinates: the local bounds, or for a circle the
  // largest centred square.
  virtual TRectF ShapeRect() const { return LocalRect(); }
  // The outline this shape draws on `rect` (local coordinates): the drawing rectangle when it is
  // filled and stroked, the start rectangle when it is hit. Adding a shape kind means overriding
  // this; renderers draw every outline the same way.
  virtual TOutline Outline(const TRectF& rect) const = 0;

 private:
  TBrush fill_{TBrushKind::Solid, 0xFFE0E0E0};
  TStrokeBrush stroke_{TBrushKind::Solid, TAlphaColors::Black};
};

class TRectangle : public TShape {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Corner radii; a value within 0.0001 of the current one is ignored. Not limited here: drawing
  // reduces them to half the drawing rectangle.
  float XRadius() const { return xRadius_; }
  float YRadius() const { return yRadius_; }
  void SetXRadius(float r);
  void SetYRadius(float r);
  TCorners Corners() const { return corners_; }
  void SetCorners(TCorners c);
  TCornerType CornerType() const { return cornerType_; }
  void SetCornerType(TCornerType t);
  TSides Sides() const { return sides_; }
  void SetSides(TSides s);

  // Hit anywhere in its bounds, corners included: the radii only shape the drawing.
  TOutline Outline(const TRectF& rect) const override;

 private:
  float xRadius_ = 0, yRadius_ = 0;
  TCorners corners_ = TCorner::All;
  TCornerType cornerType_ = TCornerType::Round;
  TSides sides_ = TSide::All;
};

class TCircle : public TShape {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TRectF ShapeRect() const override;
  TOutline Outline(const TRectF& rect) const override { return TOutline::Ellipse(rect); }
  // Inside the circle of radius min(W, H)/2 about the middle of the bounds: the outer edge of the
  // stroke. Never hit when the bounds have no area.
  bool PointInObject(TPointF local) const override;
};

// An invisible container; the pointer passes through it to its children.
class TLayout : public TControl {
 public:
  TLayout() { SetHitTest(false); }
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace ui
