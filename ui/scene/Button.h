#pragma once
// TButton: a push button with a one-line caption. Hot while hovered, pressed while the mouse button
// is held over it, focusable; Enter or Space clicks it when it has the focus.

#include <optional>
#include <string>

#include "ui/scene/Brush.h"
#include "ui/scene/Control.h"
#include "ui/scene/Outline.h"
#include "ui/scene/Persistent.h"

namespace ui {

class TTextSettings : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  TTextTrimming Trimming() const { return trimming_; }
  void SetTrimming(TTextTrimming t);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w);
  TTextAlign HorzAlign() const { return horzAlign_; }
  void SetHorzAlign(TTextAlign a);

 private:
  TTextTrimming trimming_ = TTextTrimming::Character;
  bool wordWrap_ = false;
  TTextAlign horzAlign_ = TTextAlign::Center;
};

class TButton : public TControl {
 public:
  TButton();
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  // The platform style's look (ButtonStyle.h). When the canvas keeps the axes, the edges fall on
  // whole pixels and the border is a whole number of pixels wide, so it stays crisp at every
  // scale factor.
  void Draw(TCanvas& canvas, float opacity) const override;

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  TTextSettings& TextSettings() { return textSettings_; }
  const TTextSettings& TextSettings() const { return textSettings_; }

  // The looks of the platform style.
  bool IsHot() const { return IsMouseOver(); }
  // Held down with the pointer over it.
  bool IsPressed() const { return pressed_ && pointerInside_; }
  bool IsFocused() const;

  void MouseDown(TMouseButton button, TPointF local) override;
  void MouseMove(TPointF local) override;
  void MouseUp(TMouseButton button, TPointF local) override;
  void KeyDown(TKey key) override;
  void FocusChanged() override { Repaint(); }

 protected:
  void MouseOverChanged() override { Repaint(); }

 private:
  // The caption's glyph outlines as last drawn, and what they were made for: drawn again in the
  // same place, the caption is not laid out again.
  struct TCaption {
    std::string text;
    float size = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool snapped = false;
    TTextTrimming trimming = TTextTrimming::None;
    TTextAlign align = TTextAlign::Center;
    bool wordWrap = false;
    std::optional<TOutline> glyphs;
  };
  const TOutline& CaptionOutline(float size, double l, double t, double r, double b, double padding,
                                 bool snapped) const;

  mutable TCaption caption_;
  // The brushes it draws with, made once: each is a gradient's worth of allocations, and Draw only
  // sets their colours.
  struct TBrushes {
    TBrush face{TBrushKind::Solid, 0};
    TStrokeBrush border{TBrushKind::Solid, 0};
    TStrokeBrush ring{TBrushKind::Solid, 0};
    TBrush ink{TBrushKind::Solid, 0};
  };
  mutable TBrushes brushes_;
  std::string text_;
  TTextSettings textSettings_;
  bool pressed_ = false;
  bool pointerInside_ = false;
};

}  // namespace ui
