#pragma once
// Sub-objects of controls reached by name (`Position`, `Size`, `Margins`, `Scale`): each tells its
// owner through OnChange after one of its values changed.

#include <functional>

#include "ui/base/Geometry.h"
#include "ui/rtti/ClassInfo.h"

namespace ui {

class TPersistent : public TObject {
 public:
  std::function<void()> OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange();
  }
  // Stores `value` and reports the change, unless the field already holds it.
  template <class T>
  void Update(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

// A point: `Position`, `Scale`, `RotationCenter`, a gradient's start and stop.
class TPosition : public TPersistent {
 public:
  explicit TPosition(TPointF initial = {}) : point_(initial) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float X() const { return point_.X; }
  float Y() const { return point_.Y; }
  TPointF Point() const { return point_; }
  void SetX(float x);
  void SetY(float y);
  void SetPoint(TPointF p);

 private:
  TPointF point_;
};

// Four lengths: `Margins`, `Padding`, `TouchTargetExpansion`.
class TBounds : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Left() const { return rect_.Left; }
  float Top() const { return rect_.Top; }
  float Right() const { return rect_.Right; }
  float Bottom() const { return rect_.Bottom; }
  void SetLeft(float v) { Update(rect_.Left, v); }
  void SetTop(float v) { Update(rect_.Top, v); }
  void SetRight(float v) { Update(rect_.Right, v); }
  void SetBottom(float v) { Update(rect_.Bottom, v); }
  const TRectF& Rect() const { return rect_; }

 private:
  TRectF rect_;
};

// A control's `Size`.
class TControlSize : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Width() const { return width_; }
  float Height() const { return height_; }
  bool PlatformDefault() const { return platformDefault_; }
  void SetWidth(float w);
  void SetHeight(float h);
  void SetSize(float w, float h);
  void SetPlatformDefault(bool v) { platformDefault_ = v; }

 private:
  float width_ = 0, height_ = 0;
  bool platformDefault_ = true;
};

}  // namespace ui
