#include "ui/scene/Button.h"

#include <algorithm>
#include <cmath>

#include "ui/rtti/PropInfo.h"
#include "ui/scene/ButtonStyle.h"
#include "ui/scene/Canvas.h"
#include "ui/scene/FitText.h"
#include "ui/scene/Form.h"
#include "ui/scene/WrapText.h"
#include "ui/text/Font.h"
#include "ui/text/TextLine.h"
#include "ui/text/UiFont.h"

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

void TButton::Draw(TCanvas& canvas, float opacity) const {
  const double w = Width(), h = Height();
  if (!(w > 0) || !(h > 0)) return;
  const TAffine& device = canvas.Device();
  // Either in device pixels (edges on whole pixels) or, for a turned button, in its local units.
  TAffine drawIn = device;
  double l = 0, t = 0, r = w, b = h;
  double pixel;    // one device pixel in the units drawn in
  double logical;  // one logical pixel of the button in the units drawn in
  const double devicePerLocal = std::sqrt(std::fabs(device.Determinant()));
  if (device.IsAxisAligned()) {
    drawIn = TAffine::Identity();
    l = std::round(device.x0);
    t = std::round(device.y0);
    r = std::max(l + 1, std::round(device.x0 + device.xx * w));
    b = std::max(t + 1, std::round(device.y0 + device.yy * h));
    pixel = 1;
    logical = devicePerLocal;
  } else {
    pixel = 1 / devicePerLocal;
    logical = 1;
  }
  const bool snapped = pixel == 1;
  // Whole device pixels, about one logical pixel.
  const double line = std::max(1.0, std::floor(devicePerLocal + 0.25)) * pixel;
  const double radius = kButtonCornerRadius * logical;
  const TRectF bounds{float(l), float(t), float(r), float(b)};

  const TButtonLook& look = IsPressed() ? kButtonPressed : IsHot() ? kButtonHot : kButtonNormal;
  TBrush& face = brushes_.face;
  face.SetColor(look.face);
  TStrokeBrush& border = brushes_.border;
  border.SetColor(IsFocused() ? kButtonFocusRing : look.border);
  auto box = [](double inset, double l, double t, double r, double b, double radius) {
    return TOutline::Box({float(l + inset), float(t + inset), float(r - inset), float(b - inset)},
                         float(radius), float(radius));
  };
  canvas.FillAndStroke(box(line / 2, l, t, r, b, radius - line / 2), &face, &border, float(line),
                       bounds, opacity, drawIn);
  if (IsFocused()) {
    const double inset = 2 * line + line / 2;
    if (r - l > 2 * inset && b - t > 2 * inset) {
      TStrokeBrush& ring = brushes_.ring;
      ring.SetColor(kButtonFocusRing);
      canvas.Stroke(box(inset, l, t, r, b, std::max(0.0, radius - inset)), ring, float(line),
                    bounds, opacity * 0.5f, drawIn);
    }
  }
  if (Text().empty()) return;

  const TOutline& glyphs = CaptionOutline(float(kButtonFontSize * logical), l, t, r, b,
                                          kButtonTextPadding * logical, snapped);
  TBrush& ink = brushes_.ink;
  ink.SetColor(AbsoluteEnabled() ? kButtonText : kButtonTextDisabled);
  canvas.Fill(glyphs, ink, bounds, opacity, drawIn);
}

const TOutline& TButton::CaptionOutline(float size, double l, double t, double r, double b,
                                        double padding, bool snapped) const {
  TCaption& c = caption_;
  const TTextTrimming trimming = TextSettings().Trimming();
  const TTextAlign align = TextSettings().HorzAlign();
  const bool wrap = TextSettings().WordWrap();
  if (c.glyphs && c.text == Text() && c.size == size && c.left == l && c.top == t && c.right == r &&
      c.bottom == b && c.snapped == snapped && c.trimming == trimming && c.align == align &&
      c.wordWrap == wrap)
    return *c.glyphs;
  const text::TFont& font = text::UiFont();
  const float room = float(std::max(0.0, r - l - 2 * padding));
  const text::TTextMetrics metrics = font.MetricsAt(size);
  // The glyphs of a line at `baseline`, placed across as `lineAlign` asks.
  const auto place = [&](const text::TTextLine& line, TTextAlign lineAlign, double baseline) {
    double x;
    switch (lineAlign) {
      case TTextAlign::Leading:
        x = l + padding;
        break;
      case TTextAlign::Trailing:
        x = r - padding - line.advance;
        break;
      case TTextAlign::Center:
      default:
        x = (l + r - line.advance) / 2;
        break;
    }
    if (snapped) {
      x = std::round(x);
      baseline = std::round(baseline);
    }
    return text::LinePath(font, line, {float(x), float(baseline)});
  };
  TPath path;
  if (!wrap) {
    bool cut = false;
    const text::TTextLine line = FitText(font, Text(), size, room, trimming, cut);
    // A caption cut to fit starts at the leading edge, whatever its alignment.
    path = place(line, cut ? TTextAlign::Leading : align,
                 (t + b + metrics.ascent - metrics.descent) / 2);
  } else {
    // Lines one line height apart, the block centred down the box as one line is; only those
    // that fit its height, so that the caption stays within the button's update area.
    std::vector<TWrappedLine> lines = WrapText(font, Text(), size, room);
    KeepLinesThatFit(font, Text(), size, room, float(b - t), trimming, lines);
    const double step = metrics.LineHeight();
    const double below = step * double(lines.empty() ? 0 : lines.size() - 1);
    const double first = (t + b + metrics.ascent - metrics.descent - below) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i)
      AddMappedPoints(path, place(lines[i].line, align, first + step * double(i)),
                      [](TPointF p) { return p; });
  }
  c = {Text(),
       size,
       l,
       t,
       r,
       b,
       snapped,
       trimming,
       align,
       wrap,
       TOutline::FromPath(std::move(path))};
  return *c.glyphs;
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

void TButton::MouseUp(TMouseButton button, TPointF) {
  // The click itself is the form's, as for every control.
  if (button != TMouseButton::Left || !pressed_) return;
  pressed_ = false;
  Repaint();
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
