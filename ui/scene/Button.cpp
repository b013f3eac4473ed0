/*
 * Turns mouse and key input into clicks and repaints of a push button. A left press starts a
 * gesture, moves track whether the pointer is still inside, and a release ends it, clicking only
 * if it falls inside. Text settings report their changes through a callback that repaints the
 * button.
 */
#include "ui/scene/Button.h"

#include "ui/rtti/PropInfo.h"
#include "ui/scene/Form.h"

namespace ui {

void TTextSettings::SetTrimming(TTextTrimming t) {
  Update(trimming_, t);
}

void TTextSettings::SetWordWrap(bool w) {
  Update(wordWrap_, w);
}

void TTextSettings::SetHorzAlign(TTextAlign a) {
  Update(horzAlign_, a);
}

const TClassInfo& TTextSettings::StaticClass() {
  using C = TTextSettings;
  static const TPropInfo props[] = {
      rtti::Enumeration<&C::Trimming, &C::SetTrimming>("Trimming", kTextTrimmingInfo),
      rtti::Boolean<&C::WordWrap, &C::SetWordWrap>("WordWrap"),
      rtti::Enumeration<&C::HorzAlign, &C::SetHorzAlign>("HorzAlign", kTextAlignInfo),
  };
  static const TClassInfo info{"TTextSettings", nullptr, props};
  return info;
}

TButton::TButton() {
  SetAutoCapture(true);
  SetCanFocus(true);
  SetTabStop(true);
  textSettings_.OnChange = [this] { Repaint(); };
}

void TButton::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  Repaint();
}

bool TButton::IsFocused() const {
  return Form() && Form()->Focused() == this;
}

void TButton::MouseDown(TMouseButton button, TPointF local) {
  if (button != TMouseButton::Left) return;
  pressed_ = true;
  // Kept apart from pressed_, so dragging out shows the button released while the gesture goes on.
  pointerInside_ = PointInObject(local);
  Repaint();
}

void TButton::MouseMove(TPointF local) {
  if (!pressed_) return;
  const bool inside = PointInObject(local);
  // Repaints only when the pointer crosses the edge of the hit area, not on each move.
  if (inside == pointerInside_) return;
  pointerInside_ = inside;
  Repaint();
}

void TButton::MouseUp(TMouseButton button, TPointF local) {
  if (button != TMouseButton::Left || !pressed_) return;
  const bool click = PointInObject(local);
  // The gesture is ended before Click(), so a handler sees the button released; nothing of the
  // button is touched after the click.
  pressed_ = false;
  Repaint();
  if (click) Click();
}

void TButton::KeyDown(TKey key) {
  // Keys click at once, without passing through the pressed state.
  if (key == TKey::Enter || key == TKey::Space) Click();
}

const TClassInfo& TButton::StaticClass() {
  using C = TButton;
  static const TPropInfo props[] = {
      rtti::String<&C::Text, &C::SetText>("Text"),
      rtti::Object<static_cast<TTextSettings& (C::*)()>(&C::TextSettings)>("TextSettings"),
  };
  // The last entry is a factory that makes a new button from its class information alone.
  static const TClassInfo info{
      "TButton", &TControl::StaticClass(), props,
      []() -> std::unique_ptr<TComponent> { return std::make_unique<TButton>(); }};
  return info;
}

}  // namespace ui
