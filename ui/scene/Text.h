#pragma once
// TText: a text in the platform's font, on one line or wrapped into lines that fit its width,
// aligned in its box, drawn as glyph outlines through the text seam (ui/text) like a button's
// caption.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/scene/Brush.h"
#include "ui/scene/Control.h"
#include "ui/scene/Outline.h"
#include "ui/scene/Persistent.h"
#include "ui/scene/WrapText.h"

namespace ui {

// The family every text is drawn in: the platform has this one font (text::UiFont()).
inline constexpr std::string_view kTextFontFamily = "DejaVu Sans";

// A text's font: `Font.Family`, `Font.Size`, `Font.Style` in forms.
class TTextFont : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Family() const { return family_; }
  // Takes kTextFontFamily (letter case aside, stored as written there); throws
  // std::invalid_argument naming the family for any other, and keeps what it had.
  void SetFamily(std::string_view family);
  // Local units per em; 0 or less, or not a number, becomes 0 (nothing is drawn). A value within
  // 0.0001 of the current one is ignored.
  float Size() const { return size_; }
  void SetSize(float size);
  // Bold and italic are made from the one face: its outlines thickened by a stroke of the ink,
  // and slanted by 12 degrees about the baseline; underline and strike-out are bars of the ink.
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);

 private:
  std::string family_{kTextFontFamily};
  float size_ = 12;
  TFontStyles style_ = 0;
};

class TText : public TControl {
 public:
  TText();
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  // The glyphs filled with Color, in local units. Throws what text::UiFont() throws when the font
  // cannot be had.
  void Draw(TCanvas& canvas, float opacity) const override;

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  TTextFont& Font() { return font_; }
  const TTextFont& Font() const { return font_; }
  TAlphaColor Color() const { return color_; }
  void SetColor(TAlphaColor color);
  // Where the line lies in the box across (Leading: the left) and down (Leading: the top; Center
  // puts the middle of the line's ascent and descent on the box's middle).
  TTextAlign HorzTextAlign() const { return horzAlign_; }
  void SetHorzTextAlign(TTextAlign a);
  TTextAlign VertTextAlign() const { return vertAlign_; }
  void SetVertTextAlign(TTextAlign a);
  // A line wider than the box is cut to fit as a button's caption is (FitText), and then starts
  // at the leading edge. A wrapped text keeps as many lines as fit the box's height (always the
  // first) unless Trimming is None; the last one kept goes on with the rest of the text as far as
  // it fits before an ellipsis (at a character or after a word).
  TTextTrimming Trimming() const { return trimming_; }
  void SetTrimming(TTextTrimming t);
  // Off: one line (line feeds are drawn as spaces). On: the text broken into lines at line feeds
  // and spaces as WrapText does for the box's width, the lines stacked at the font's line height,
  // each placed across by HorzTextAlign and the block down by VertTextAlign (Leading: the first
  // line as a one-line text's; Trailing: the last one so). With Trimming None every line is drawn,
  // below or above the box where the block is taller than it.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

  // The glyphs (and underline and strike-out bars) as drawn, in local units. Throws what
  // text::UiFont() throws.
  const TOutline& GlyphOutline() const;
  // From the top of the first line to the bottom of the last as they are laid out now (one line
  // with WordWrap off), for a box that is to fit them: line height times the count less the last
  // line's gap; 0 without lines. Throws what text::UiFont() throws.
  float LinesHeight() const;

 protected:
  // The box, and as far as glyphs may stand out of it: a line taller than the box, glyphs that
  // reach past their advance, the slant, the bold stroke.
  TRectF DrawnRect() const override;

 private:
  // What the kept glyphs were made for: drawn again in the same state, the text is not laid out
  // again.
  struct TKey {
    std::string text;
    float size = 0, width = 0, height = 0;
    TFontStyles style = 0;
    TTextAlign horz = TTextAlign::Center, vert = TTextAlign::Center;
    TTextTrimming trimming = TTextTrimming::None;
    bool wordWrap = false;
    friend bool operator==(const TKey&, const TKey&) = default;
  };
  TKey Key() const;

  mutable TKey madeFor_;
  mutable std::optional<TOutline> glyphs_;
  mutable std::size_t lineCount_ = 0;
  mutable TBrush ink_{TBrushKind::Solid, 0};
  mutable TStrokeBrush bold_{TBrushKind::Solid, 0};
  std::string text_;
  TTextFont font_;
  TAlphaColor color_ = TAlphaColors::Black;
  TTextAlign horzAlign_ = TTextAlign::Center;
  TTextAlign vertAlign_ = TTextAlign::Center;
  TTextTrimming trimming_ = TTextTrimming::None;
  bool wordWrap_ = false;
};

}  // namespace ui
