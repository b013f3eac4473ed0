/*
 * Holds the setters and property tables of the small value objects that controls own. The position
 * and size setters compare with the stored values first and, on a difference, store and call
 * Changed once, which runs OnChange if the owner has set it. The tables name these same setters,
 * so a position or size set by property name notifies the owner just as a direct call does.
 */
#include "ui/scene/Persistent.h"

#include "ui/rtti/PropInfo.h"

namespace ui {

void TPosition::SetX(float x) {
  SetPoint({x, point_.Y});
}
void TPosition::SetY(float y) {
  SetPoint({point_.X, y});
}
void TPosition::SetPoint(TPointF p) {
  Update(point_, p);
}

const TClassInfo& TPosition::StaticClass() {
  static const TPropInfo props[] = {
      rtti::Float<&TPosition::X, &TPosition::SetX>("X"),
      rtti::Float<&TPosition::Y, &TPosition::SetY>("Y"),
  };
  static const TClassInfo info{"TPosition", nullptr, props};
  return info;
}

const TClassInfo& TBounds::StaticClass() {
  static const TPropInfo props[] = {
      rtti::Float<&TBounds::Left, &TBounds::SetLeft>("Left"),
      rtti::Float<&TBounds::Top, &TBounds::SetTop>("Top"),
      rtti::Float<&TBounds::Right, &TBounds::SetRight>("Right"),
      rtti::Float<&TBounds::Bottom, &TBounds::SetBottom>("Bottom"),
  };
  static const TClassInfo info{"TBounds", nullptr, props};
  return info;
}

void TControlSize::SetWidth(float w) {
  SetSize(w, height_);
}
void TControlSize::SetHeight(float h) {
  SetSize(width_, h);
}
void TControlSize::SetSize(float w, float h) {
  // Both fields are stored before the single Changed call, so OnChange never sees a new width
  // beside an old height.
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  Changed();
}

const TClassInfo& TControlSize::StaticClass() {
  static const TPropInfo props[] = {
      rtti::Float<&TControlSize::Width, &TControlSize::SetWidth>("Width").Range(0),
      rtti::Float<&TControlSize::Height, &TControlSize::SetHeight>("Height").Range(0),
      rtti::Boolean<&TControlSize::PlatformDefault, &TControlSize::SetPlatformDefault>(
          "PlatformDefault"),
  };
  static const TClassInfo info{"TControlSize", nullptr, props};
  return info;
}

}  // namespace ui
