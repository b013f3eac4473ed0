#pragma once
// Brushes of the shapes: solid colours and gradients for the fill, plus thickness and line style
// for the stroke. Every change reaches the owning shape through OnChange.

#include <span>
#include <vector>

#include "ui/base/Color.h"
#include "ui/rtti/Collection.h"
#include "ui/scene/Persistent.h"
#include "ui/scene/Types.h"

namespace ui {

class TGradientPoint : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TAlphaColor Color() const { return color_; }
  float Offset() const { return offset_; }
  void SetColor(TAlphaColor c);
  void SetOffset(float o);

 private:
  TAlphaColor color_ = TAlphaColors::Black;
  float offset_ = 0;
};

class TGradientPoints : public TCollection {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  std::size_t Count() const override { return points_.size(); }
  TGradientPoint& Item(std::size_t i) override { return *points_[i]; }
  const TGradientPoint& Point(std::size_t i) const { return *points_[i]; }
  void Clear() override;
  TGradientPoint& Add() override;
  TGradientPoint& Add(TAlphaColor color, float offset);

  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  std::vector<std::unique_ptr<TGradientPoint>> points_;
};

class TGradient : public TPersistent {
 public:
  TGradient();
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TGradientStyle Style() const { return style_; }
  void SetStyle(TGradientStyle s);
  TGradientPoints& Points() { return points_; }
  const TGradientPoints& Points() const { return points_; }
  TPosition& StartPosition() { return start_; }
  const TPosition& StartPosition() const { return start_; }
  TPosition& StopPosition() { return stop_; }
  const TPosition& StopPosition() const { return stop_; }

  // The colour at gradient parameter u (clamped to 0..1): the end points' colours beyond their
  // offsets, a channel-by-channel mix between neighbours. Needs at least two points.
  TAlphaColor InterpolateColor(float u) const;

 private:
  TGradientStyle style_ = TGradientStyle::Linear;
  TGradientPoints points_;
  TPosition start_{{0, 0}};
  TPosition stop_{{0, 1}};
};

class TBrush : public TPersistent {
 public:
  TBrush(TBrushKind kind, TAlphaColor color);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TBrushKind Kind() const { return kind_; }
  void SetKind(TBrushKind k);
  TAlphaColor Color() const { return color_; }
  void SetColor(TAlphaColor c);
  TGradient& Gradient() { return gradient_; }
  const TGradient& Gradient() const { return gradient_; }

 private:
  TBrushKind kind_;
  TAlphaColor color_;
  TGradient gradient_;
};

// A mitre reaching further from its corner than this many half pen widths is drawn as a bevel, in
// both renderers: how far a mitred stroke may reach beyond its outline.
inline constexpr double kStrokeMiterLimit = 10;

class TStrokeBrush : public TBrush {
 public:
  TStrokeBrush(TBrushKind kind, TAlphaColor color) : TBrush(kind, color) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Thickness() const { return thickness_; }
  // 0 or less, or not a number, becomes 0; a value within 0.0001 of the current one is ignored.
  void SetThickness(float t);
  TStrokeCap Cap() const { return cap_; }
  void SetCap(TStrokeCap c);
  TStrokeJoin Join() const { return join_; }
  void SetJoin(TStrokeJoin j);
  TStrokeDash Dash() const { return dash_; }
  void SetDash(TStrokeDash d);

 private:
  float thickness_ = 1;
  TStrokeCap cap_ = TStrokeCap::Flat;
  TStrokeJoin join_ = TStrokeJoin::Miter;
  TStrokeDash dash_ = TStrokeDash::Solid;
};

// The lengths of a dashed stroke's dashes and gaps, in turn from a dash on, in multiples of the
// stroke's width: what both renderers draw. Empty for Solid, and for Custom, whose pattern no
// property holds.
std::span<const float> DashPattern(TStrokeDash dash);

}  // namespace ui
