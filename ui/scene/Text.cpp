#include "ui/scene/Text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/base/ExactWrite.h"
#include "ui/base/Text.h"
#include "ui/rtti/PropInfo.h"
#include "ui/scene/Canvas.h"
#include "ui/scene/FitText.h"
#include "ui/scene/WrapText.h"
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

void TText::SetWordWrap(bool wrap) {
  UpdateLook(wordWrap_, wrap);
}

namespace {

// The baseline of a block of `lines` lines in a box of `height`: the first line's, with the next
// ones `lineHeight` further down each. A block of one line lies as a line of the one-line text.
double FirstBaseline(TTextAlign vert, float height, const text::TTextMetrics& metrics,
                     std::size_t lines) {
  const double stacked = double(metrics.LineHeight()) * double(lines > 0 ? lines - 1 : 0);
  switch (vert) {
    case TTextAlign::Leading:
      return metrics.ascent;
    case TTextAlign::Trailing:
      return double(height) - metrics.descent - stacked;
    case TTextAlign::Center:
    default:
      return (double(height) + metrics.ascent - metrics.descent - stacked) / 2;
  }
}

double LineStart(TTextAlign horz, float width, float advance) {
  switch (horz) {
    case TTextAlign::Leading:
      return 0;
    case TTextAlign::Trailing:
      return double(width) - advance;
    case TTextAlign::Center:
    default:
      return (double(width) - advance) / 2;
  }
}

// Adds `line`'s glyphs with the start of its baseline at (x, baseline), slanted and barred as
// `style` asks.
void AddLine(TPath& path, const text::TFont& font, const text::TTextLine& line, double x,
             double baseline, TFontStyles style) {
  const TPath upright = text::LinePath(font, line, {float(x), float(baseline)});
  const auto slanted = [&](TPointF p) {
    return style & TFontStyle::Italic ? TPointF{float(p.X + (baseline - p.Y) * kSlant), p.Y} : p;
  };
  path.Reserve(upright.Verbs().size() + 10, upright.Points().size() + 8);
  AddMappedPoints(path, upright, slanted);
  const float left = float(x), right = float(x + line.advance);
  const float bar = kBarThickness * line.size;
  if (style & TFontStyle::Underline)
    AddBar(path, left, right, float(baseline + kUnderlineAt * line.size), bar);
  if (style & TFontStyle::StrikeOut)
    AddBar(path, left, right, float(baseline - kStrikeOutAt * line.size), bar);
}

}  // namespace

TText::TKey TText::Key() const {
  return {text_,      font_.Size(), Width(),   Height(), font_.Style(),
          horzAlign_, vertAlign_,   trimming_, wordWrap_};
}

const TOutline& TText::GlyphOutline() const {
  TKey key = Key();
  if (glyphs_ && key == madeFor_) return *glyphs_;
  const float size = key.size;
  const float width = std::max(0.0f, key.width);
  TPath path;
  std::size_t lineCount = 0;
  if (!text_.empty() && size > 0) {
    const text::TFont& font = text::UiFont();
    const text::TTextMetrics metrics = font.MetricsAt(size);
    if (!wordWrap_) {
      bool cut = false;
      const text::TTextLine line = FitText(font, text_, size, width, trimming_, cut);
      // A line cut to fit starts at the leading edge, whatever its alignment.
      AddLine(path, font, line,
              LineStart(cut ? TTextAlign::Leading : horzAlign_, key.width, line.advance),
              FirstBaseline(vertAlign_, key.height, metrics, 1), key.style);
      lineCount = 1;
    } else {
      std::vector<TWrappedLine> lines = WrapText(font, text_, size, width);
      if (trimming_ != TTextTrimming::None)
        KeepLinesThatFit(font, text_, size, width, key.height, trimming_, lines);
      lineCount = lines.size();
      const double baseline = FirstBaseline(vertAlign_, key.height, metrics, lines.size());
      for (std::size_t i = 0; i < lines.size(); ++i)
        AddLine(path, font, lines[i].line, LineStart(horzAlign_, key.width, lines[i].line.advance),
                baseline + double(metrics.LineHeight()) * double(i), key.style);
    }
  }
  glyphs_ = TOutline::FromPath(std::move(path));
  lineCount_ = lineCount;
  madeFor_ = std::move(key);
  return *glyphs_;
}

float TText::LinesHeight() const {
  GlyphOutline();
  if (lineCount_ == 0) return 0;
  const text::TTextMetrics metrics = text::UiFont().MetricsAt(font_.Size());
  return float(double(metrics.LineHeight()) * double(lineCount_) - metrics.lineGap);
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
  const TRectF oneLine = LocalRect().Inflated(0.5f * size, 1.25f * size);
  if (!wordWrap_ || text_.empty() || !(size > 0)) return oneLine;
  // Wrapped lines may reach any way beyond the box; the outline itself, slant and bars in it,
  // says how far. Without the font nothing is drawn, and the margins of one line do.
  std::optional<TRectF> glyphs;
  try {
    glyphs = PointsBox(GlyphOutline().Figures());
  } catch (const std::exception&) {
    return oneLine;
  }
  if (!glyphs) return oneLine;
  const float stroke = kBoldWidth * size;
  return oneLine.Union(glyphs->Inflated(stroke, stroke));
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
      rtti::Boolean<&C::WordWrap, &C::SetWordWrap>("WordWrap"),
  };
  static const TClassInfo info{
      "TText", &TControl::StaticClass(), props,
      []() -> std::unique_ptr<TComponent> { return std::make_unique<TText>(); }};
  return info;
}

}  // namespace ui
