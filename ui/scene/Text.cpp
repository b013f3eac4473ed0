#include "ui/scene/Text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/base/ExactWrite.h"
#include "ui/base/Text.h"
#include "ui/rtti/PropInfo.h"
#include "ui/scene/Canvas.h"
#include "ui/scene/FitText.h"
#include "ui/text/Font.h"
#include "ui/text/TextLine.h"
#include "ui/text/UiFont.h"

namespace ui {

namespace {

// tan(12 degrees): how far an italic glyph leans right per unit of height above the baseline.
constexpr double kSlant = 0.21255656167002213;
// The bold stroke's width, the bars' thickness and where the bars lie (below the baseline for the
// underline, above it for the strike-out), in ems.
constexpr float kBoldWidth = 1.0f / 24;
constexpr float kBarThickness = 0.07f;
constexpr float kUnderlineAt = 0.08f;
constexpr float kStrikeOutAt = 0.3f;

void AddBar(TPath& path, float left, float right, float top, float thickness) {
  if (!(right > left)) return;
  path.MoveTo({left, top});
  path.LineTo({right, top});
  path.LineTo({right, top + thickness});
  path.LineTo({left, top + thickness});
  path.Close();
}

}  // namespace

void TTextFont::SetFamily(std::string_view family) {
  if (!SameText(family, kTextFontFamily))
    throw std::invalid_argument("font family \"" + std::string(family) +
                                "\" is not available: texts are drawn in \"" +
                                std::string(kTextFontFamily) + "\", the platform's one font");
  // Stored as the font names itself, whatever the letter case it was given in.
}

void TTextFont::SetSize(float size) {
  if (!(size > 0)) size = 0;
  if (StoreBeyondTolerance(size_, size)) Changed();
}

void TTextFont::SetStyle(TFontStyles style) {
  Update(style_, style & (TFontStyle::Bold | TFontStyle::Italic | TFontStyle::Underline |
                          TFontStyle::StrikeOut));
}

const TClassInfo& TTextFont::StaticClass() {
  using C = TTextFont;
  static const TPropInfo props[] = {
      rtti::String<&C::Family, &C::SetFamily>("Family"),
      rtti::Float<&C::Size, &C::SetSize>("Size").Range(0),
      rtti::Set<&C::Style, &C::SetStyle>("Style", kFontStyleInfo),
  };
  static const TClassInfo info{"TFont", nullptr, props};
  return info;
}

TText::TText() {
  font_.OnChange = [this] { AppearanceChanged(); };
  bold_.SetJoin(TStrokeJoin::Round);
}

void TText::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  AppearanceChanged();
}

void TText::SetColor(TAlphaColor color) {
  UpdateLook(color_, color);
}

void TText::SetHorzTextAlign(TTextAlign a) {
  UpdateLook(horzAlign_, a);
}

void TText::SetVertTextAlign(TTextAlign a) {
  UpdateLook(vertAlign_, a);
}

void TText::SetTrimming(TTextTrimming t) {
  UpdateLook(trimming_, t);
}

TText::TKey TText::Key() const {
  return {text_, font_.Size(), Width(), Height(), font_.Style(), horzAlign_, vertAlign_, trimming_};
}

const TOutline& TText::GlyphOutline() const {
  TKey key = Key();
  if (glyphs_ && key == madeFor_) return *glyphs_;
  const float size = key.size;
  TPath path;
  if (!text_.empty() && size > 0) {
    const text::TFont& font = text::UiFont();
    bool cut = false;
    const text::TTextLine line =
        FitText(font, text_, size, std::max(0.0f, key.width), trimming_, cut);
    const text::TTextMetrics metrics = font.MetricsAt(size);
    double x;
    // A line cut to fit starts at the leading edge, whatever its alignment.
    switch (cut ? TTextAlign::Leading : horzAlign_) {
      case TTextAlign::Leading:
        x = 0;
        break;
      case TTextAlign::Trailing:
        x = double(key.width) - line.advance;
        break;
      case TTextAlign::Center:
      default:
        x = (double(key.width) - line.advance) / 2;
        break;
    }
    double baseline;
    switch (vertAlign_) {
      case TTextAlign::Leading:
        baseline = metrics.ascent;
        break;
      case TTextAlign::Trailing:
        baseline = double(key.height) - metrics.descent;
        break;
      case TTextAlign::Center:
      default:
        baseline = (double(key.height) + metrics.ascent - metrics.descent) / 2;
        break;
    }
    const TPath upright = text::LinePath(font, line, {float(x), float(baseline)});
    if (key.style & TFontStyle::Italic)
      path = MapPoints(
          upright,
          [&](TPointF p) {
            return TPointF{float(p.X + (baseline - p.Y) * kSlant), p.Y};
          },
          10, 8);
    else
      path = MapPoints(
          upright, [](TPointF p) { return p; }, 10, 8);
    const float left = float(x), right = float(x + line.advance);
    const float bar = kBarThickness * size;
    if (key.style & TFontStyle::Underline)
      AddBar(path, left, right, float(baseline + kUnderlineAt * size), bar);
    if (key.style & TFontStyle::StrikeOut)
      AddBar(path, left, right, float(baseline - kStrikeOutAt * size), bar);
  }
  glyphs_ = TOutline::FromPath(std::move(path));
  madeFor_ = std::move(key);
  return *glyphs_;
}

void TText::Draw(TCanvas& canvas, float opacity) const {
  if (text_.empty() || !(font_.Size() > 0)) return;
  const TOutline& glyphs = GlyphOutline();
  if (glyphs.Figures().IsEmpty()) return;
  ink_.SetColor(color_);
  const TRectF layout = LocalRect();
  if (font_.Style() & TFontStyle::Bold) {
    bold_.SetColor(color_);
    canvas.FillAndStroke(glyphs, &ink_, &bold_, kBoldWidth * font_.Size(), layout, opacity,
                         canvas.Device());
  } else {
    canvas.Fill(glyphs, ink_, layout, opacity, canvas.Device());
  }
}

TRectF TText::DrawnRect() const {
  // Glyphs overhang their advances by a fraction of an em, and lean by at most the slant times
  // the ascent; a line may be taller than the box; the bold stroke adds half its width.
  const float size = font_.Size();
  return LocalRect().Inflated(0.5f * size, 1.25f * size);
}

const TClassInfo& TText::StaticClass() {
  using C = TText;
  static const TPropInfo props[] = {
      rtti::String<&C::Text, &C::SetText>("Text"),
      rtti::Object<static_cast<TTextFont& (C::*)()>(&C::Font)>("Font"),
      rtti::Color<&C::Color, &C::SetColor>("Color"),
      rtti::Enumeration<&C::HorzTextAlign, &C::SetHorzTextAlign>("HorzTextAlign", kTextAlignInfo),
      rtti::Enumeration<&C::VertTextAlign, &C::SetVertTextAlign>("VertTextAlign", kTextAlignInfo),
      rtti::Enumeration<&C::Trimming, &C::SetTrimming>("Trimming", kTextTrimmingInfo),
  };
  static const TClassInfo info{
      "TText", &TControl::StaticClass(), props,
      []() -> std::unique_ptr<TComponent> { return std::make_unique<TText>(); }};
  return info;
}

}  // namespace ui
