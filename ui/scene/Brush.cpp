/*
 * Keeps the state of fills and strokes, passes changes upward and works out gradient colours.
 * OnChange handlers link point to point list, list and end positions to gradient, and gradient to
 * brush, each calling its owner's Changed. The class tables publish the same setters, so values
 * written by name take the same path as direct calls.
 */
#include "ui/scene/Brush.h"

#include <cmath>

#include "ui/base/ExactWrite.h"
#include "ui/rtti/PropInfo.h"

namespace ui {

void TGradientPoint::SetColor(TAlphaColor c) {
  Update(color_, c);
}

// Does not clamp: the 0 to 1 range in the property row binds forms only.
void TGradientPoint::SetOffset(float o) {
  Update(offset_, o);
}

const TClassInfo& TGradientPoint::StaticClass() {
  static const TPropInfo props[] = {
      rtti::Color<&TGradientPoint::Color, &TGradientPoint::SetColor>("Color"),
      rtti::Float<&TGradientPoint::Offset, &TGradientPoint::SetOffset>("Offset").Range(0, 1),
  };
  static const TClassInfo info{"TGradientPoint", nullptr, props};
  return info;
}

void TGradientPoints::Clear() {
  if (points_.empty()) return;
  points_.clear();
  Changed();
}

// Each point has its own allocation, so the reference survives growth of the list, until Clear.
// The handler holds the list's address, so the list must not move while it has points.
TGradientPoint& TGradientPoints::Add() {
  auto& p = *points_.emplace_back(std::make_unique<TGradientPoint>());
  p.OnChange = [this] { Changed(); };
  Changed();
  return p;
}

// Appends without sorting. The setters run with the handler already bound, so one call may report
// several changes.
TGradientPoint& TGradientPoints::Add(TAlphaColor color, float offset) {
  TGradientPoint& p = Add();
  p.SetColor(color);
  p.SetOffset(offset);
  return p;
}

const TClassInfo& TGradientPoints::StaticClass() {
  static const TClassInfo info{"TGradientPoints"};
  return info;
}

// The default points go in before the handlers are bound, so they do not call the gradient's
// Changed.
TGradient::TGradient() {
  points_.Add(TAlphaColors::Black, 0);
  points_.Add(TAlphaColors::White, 1);
  points_.OnChange = [this] { Changed(); };
  start_.OnChange = [this] { Changed(); };
  stop_.OnChange = [this] { Changed(); };
}

void TGradient::SetStyle(TGradientStyle s) {
  Update(style_, s);
}

TAlphaColor TGradient::InterpolateColor(float u) const {
  const std::size_t n = points_.Count();
  if (n == 0) return TAlphaColors::Null;
  if (!(u > 0)) u = 0;  // also catches not-a-number
  if (u > 1) u = 1;
  const TGradientPoint& first = points_.Point(0);
  const TGradientPoint& last = points_.Point(n - 1);
  if (u <= first.Offset()) return first.Color();
  if (u >= last.Offset()) return last.Color();
  // Here u lies strictly between the first and last offsets, so some neighbouring pair encloses
  // it, even in an unsorted list.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const TGradientPoint& lo = points_.Point(i);
    const TGradientPoint& hi = points_.Point(i + 1);
    // The first enclosing pair wins, ends included. With offsets 0, 0.5, 0.5 and 1, u = 0.5 gives
    // the colour of the first point at 0.5, and anything above it starts from the second: a hard
    // edge.
    if (u < lo.Offset() || u > hi.Offset()) continue;
    const float span = hi.Offset() - lo.Offset();
    const float w = span > 0 ? (u - lo.Offset()) / span : 0;
    // Subtracts as floats because a falling channel would wrap in unsigned arithmetic. From 0 to
    // 255 at w = 0.25 gives 63.75, rounded to 64.
    auto mix = [w](unsigned a, unsigned b) {
      return unsigned(std::lround(float(a) + (float(b) - float(a)) * w));
    };
    return MakeColor(
        mix(AlphaOf(lo.Color()), AlphaOf(hi.Color())), mix(RedOf(lo.Color()), RedOf(hi.Color())),
        mix(GreenOf(lo.Color()), GreenOf(hi.Color())), mix(BlueOf(lo.Color()), BlueOf(hi.Color())));
  }
  return last.Color();
}

const TClassInfo& TGradient::StaticClass() {
  static const TPropInfo props[] = {
      rtti::Enumeration<&TGradient::Style, &TGradient::SetStyle>("Style", kGradientStyleInfo),
      rtti::Object<static_cast<TGradientPoints& (TGradient::*)()>(&TGradient::Points)>(
          "Points", TPropKind::Collection),
      rtti::Object<static_cast<TPosition& (TGradient::*)()>(&TGradient::StartPosition)>(
          "StartPosition"),
      rtti::Object<static_cast<TPosition& (TGradient::*)()>(&TGradient::StopPosition)>(
          "StopPosition"),
  };
  static const TClassInfo info{"TGradient", nullptr, props};
  return info;
}

TBrush::TBrush(TBrushKind kind, TAlphaColor color) : kind_(kind), color_(color) {
  gradient_.OnChange = [this] { Changed(); };
}

void TBrush::SetKind(TBrushKind k) {
  Update(kind_, k);
}

void TBrush::SetColor(TAlphaColor c) {
  Update(color_, c);
}

const TClassInfo& TBrush::StaticClass() {
  static const TPropInfo props[] = {
      rtti::Enumeration<&TBrush::Kind, &TBrush::SetKind>("Kind", kBrushKindInfo),
      rtti::Color<&TBrush::Color, &TBrush::SetColor>("Color"),
      rtti::Object<static_cast<TGradient& (TBrush::*)()>(&TBrush::Gradient)>("Gradient"),
  };
  static const TClassInfo info{"TBrush", nullptr, props};
  return info;
}

// The negated test turns not-a-number into 0 as well as negative values.
void TStrokeBrush::SetThickness(float t) {
  if (!(t > 0)) t = 0;
  if (StoreBeyondTolerance(thickness_, t)) Changed();
}

void TStrokeBrush::SetCap(TStrokeCap c) {
  Update(cap_, c);
}

void TStrokeBrush::SetJoin(TStrokeJoin j) {
  Update(join_, j);
}

void TStrokeBrush::SetDash(TStrokeDash d) {
  Update(dash_, d);
}

// Lengths alternate between drawn and skipped, so each pattern has an even count. The spans point
// to static arrays and stay valid. Solid and Custom both give an empty span, so callers must tell
// them apart by `dash`.
std::span<const float> DashPattern(TStrokeDash dash) {
  static constexpr float kDash[] = {3, 1};
  static constexpr float kDot[] = {1, 1};
  static constexpr float kDashDot[] = {3, 1, 1, 1};
  static constexpr float kDashDotDot[] = {3, 1, 1, 1, 1, 1};
  switch (dash) {
    case TStrokeDash::Dash:
      return kDash;
    case TStrokeDash::Dot:
      return kDot;
    case TStrokeDash::DashDot:
      return kDashDot;
    case TStrokeDash::DashDotDot:
      return kDashDotDot;
    case TStrokeDash::Solid:
    case TStrokeDash::Custom:
      break;
  }
  return {};
}

// Chaining to TBrush's table makes Kind, Color and Gradient findable on a stroke too; the call
// builds that table first if needed.
const TClassInfo& TStrokeBrush::StaticClass() {
  static const TPropInfo props[] = {
      rtti::Float<&TStrokeBrush::Thickness, &TStrokeBrush::SetThickness>("Thickness").Range(0),
      rtti::Enumeration<&TStrokeBrush::Cap, &TStrokeBrush::SetCap>("Cap", kStrokeCapInfo),
      rtti::Enumeration<&TStrokeBrush::Join, &TStrokeBrush::SetJoin>("Join", kStrokeJoinInfo),
      rtti::Enumeration<&TStrokeBrush::Dash, &TStrokeBrush::SetDash>("Dash", kStrokeDashInfo),
  };
  static const TClassInfo info{"TStrokeBrush", &TBrush::StaticClass(), props};
  return info;
}

}  // namespace ui
