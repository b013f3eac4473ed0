// TText: one line in the platform's font placed in its box as asked, cut to fit as a caption is,
// its styles made from the one face, its family checked, and its update area around every glyph.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "PathPoints.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/render/FormPainter.h"
#include "ui/render/Renderer.h"
#include "ui/scene/FitText.h"
#include "ui/scene/Form.h"
#include "ui/scene/Text.h"
#include "ui/text/TextLine.h"
#include "ui/text/UiFont.h"

namespace ui {
namespace {

using test::BoxOf;
using test::PointsOf;

// Checks a text control mostly by geometry: the outline it reports is compared with a path built
// directly from the font, the line layout and the expected pen position. The outline is in the
// control's own coordinates, whereas its update rectangle is in the form's. Most tests use a bare
// control without a form; those that need pixels or an update area put it on a form in a headless
// process and paint or measure it there.
TEST(TextControlTest, TheLineLiesWhereTheAlignmentsPutIt) {
  const text::TFont& font = text::UiFont();
  const text::TTextLine line = text::LayoutLine(font, "Hello", 20);
  const text::TTextMetrics m = font.MetricsAt(20);
  struct Case {
    TTextAlign horz, vert;
    double x, baseline;  // in a box of 200 x 60
  };
  // Centring applies to the line's full height, so the baseline is half of box height plus ascent
  // minus descent. At size 20 the ascent is about 18.56 and the descent about 4.72, which puts it
  // near (60 + 18.56 - 4.72) / 2 = 36.92.
  const Case cases[] = {
      {TTextAlign::Leading, TTextAlign::Leading, 0, m.ascent},
      {TTextAlign::Center, TTextAlign::Center, (200.0 - line.advance) / 2,
       (60.0 + m.ascent - m.descent) / 2},
      {TTextAlign::Trailing, TTextAlign::Trailing, 200.0 - line.advance, 60.0 - m.descent},
      {TTextAlign::Leading, TTextAlign::Trailing, 0, 60.0 - m.descent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.horz) << ", " << int(c.vert));
    TText text;
    text.SetBounds(0, 0, 200, 60);
    text.SetText("Hello");
    text.Font().SetSize(20);
    text.SetHorzTextAlign(c.horz);
    text.SetVertTextAlign(c.vert);
    // The positions are worked out in double and narrowed once here, because the points are then
    // compared for exact equality.
    const TPath want = text::LinePath(font, line, {float(c.x), float(c.baseline)});
    EXPECT_EQ(PointsOf(text.GlyphOutline().ToPath()), PointsOf(want));
  }
}

TEST(TextControlTest, ALineTooLongIsCutAsACaptionIsAndStartsAtTheLeadingEdge) {
  const text::TFont& font = text::UiFont();
  for (TTextTrimming trimming :
       {TTextTrimming::None, TTextTrimming::Character, TTextTrimming::Word}) {
    SCOPED_TRACE(int(trimming));
    TText text;
    text.SetBounds(0, 0, 90, 30);
    text.SetText("A line too long for it");
    text.Font().SetSize(14);
    text.SetTrimming(trimming);
    bool cut = false;
    const text::TTextLine fitted = FitText(font, text.Text(), 14, 90, trimming, cut);
    // Makes sure the text really is wider than the 90 units of the box; a line that fits would not
    // exercise the cut.
    ASSERT_TRUE(cut);
    EXPECT_LE(fitted.advance, 90);
    const float baseline =
        float((30.0 + font.MetricsAt(14).ascent - font.MetricsAt(14).descent) / 2);
    // No horizontal alignment is set, and the styles test below expects such a line to be centred.
    // A cut line must nevertheless start at x 0, not at (90 - advance) / 2.
    EXPECT_EQ(PointsOf(text.GlyphOutline().ToPath()),
              PointsOf(text::LinePath(font, fitted, {0, baseline})));
  }
}

TEST(TextControlTest, StylesSlantTheGlyphsAndAddBars) {
  TText plain;
  plain.SetBounds(0, 0, 200, 60);
  plain.SetText("Il");
  plain.Font().SetSize(30);
  plain.SetVertTextAlign(TTextAlign::Leading);
  // With leading vertical alignment the line's top is the box's top, so the baseline is simply the
  // ascent.
  const float baseline = text::UiFont().MetricsAt(30).ascent;
  const TPath upright = plain.GlyphOutline().ToPath();

  TText italic;
  italic.SetBounds(0, 0, 200, 60);
  italic.SetText("Il");
  italic.Font().SetSize(30);
  italic.SetVertTextAlign(TTextAlign::Leading);
  italic.Font().SetStyle(TFontStyle::Italic);
  const TPath slanted = italic.GlyphOutline().ToPath();
  // The loop below pairs points by index, so slanting may move points but not add or remove them.
  ASSERT_EQ(slanted.Points().size(), upright.Points().size());
  for (std::size_t i = 0; i < upright.Points().size(); ++i) {
    const TPointF u = upright.Points()[i], s = slanted.Points()[i];
    // The slant is a shear about the baseline: heights stay, and a point 20 above the baseline
    // moves right by about 4.25, while one below it moves left.
    EXPECT_EQ(s.Y, u.Y);
    // 12 degrees: tan = 0.2126 of the height above the baseline.
    EXPECT_NEAR(s.X, u.X + (baseline - u.Y) * 0.21255656f, 1e-3f);
  }

  // Each bar is one more figure of four corners along the whole line, under the baseline or well
  // above it.
  const float advance = text::LayoutLine(text::UiFont(), "Il", 30).advance;
  // The control keeps its default horizontal alignment, so the bars start where the centred line
  // starts.
  const double left = (200.0 - advance) / 2;
  for (TFontStyles style : {TFontStyle::Underline, TFontStyle::StrikeOut}) {
    SCOPED_TRACE(style);
    italic.Font().SetStyle(style);
    const TPath barred = italic.GlyphOutline().ToPath();
    // The five verbs are a move, three lines and a close. The bar follows the glyphs, so its first
    // corner is the point right after all of theirs.
    ASSERT_EQ(barred.Verbs().size(), upright.Verbs().size() + 5);
    const TPointF corner = barred.Points()[upright.Points().size()];
    const TPointF next = barred.Points()[upright.Points().size() + 1];
    EXPECT_EQ(corner.X, float(left));
    EXPECT_EQ(next.X, float(left + advance));
    // Y grows downwards: a greater value is below the baseline, and the strike-out bar must lie
    // more than 5 units above it.
    if (style == TFontStyle::Underline)
      EXPECT_GT(corner.Y, baseline);
    else
      EXPECT_LT(corner.Y, baseline - 5);
  }
}

TEST(TextControlTest, TheFamilyIsThePlatformsOneFontAndTheSizeIsNeverNegative) {
  TText text;
  // Letter case is ignored in the match, and the control reports the font's own spelling, not the
  // one passed in.
  text.Font().SetFamily("dejavu SANS");
  EXPECT_EQ(text.Font().Family(), "DejaVu Sans");
  try {
    text.Font().SetFamily("Serif Display");
    ADD_FAILURE() << "taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "font family \"Serif Display\" is not available: texts are drawn in \"DejaVu "
                 "Sans\", the platform's one font");
  }
  // The refused name has left the earlier family in place.
  EXPECT_EQ(text.Font().Family(), "DejaVu Sans");
  text.SetText("x");
  text.SetBounds(0, 0, 50, 20);
  // A negative size becomes 0 instead of throwing. Line layout itself refuses negative sizes, so
  // one kept here could not be laid out; size 0 simply gives an empty outline.
  text.Font().SetSize(-3);
  EXPECT_EQ(text.Font().Size(), 0);
  EXPECT_TRUE(text.GlyphOutline().Figures().IsEmpty());
}

// A form of 300 by 200 with its own process and headless platform, for tests that paint or need an
// update area.
class TTextForm {
 public:
  TTextForm() {
    form_.CreateWindow();
    form_.SetClientWidth(300);
    form_.SetClientHeight(200);
  }
  TForm& Form() { return form_; }
  TImageView Pixels() { return platform_->WindowOf(form_)->Pixels(); }
  // Pixels that are not the background after a full paint by the fast renderer.
  int InkedPixels() {
    const TRectF all = form_.ClientRect();
    const TImageView view = Pixels();
    render::PaintForm(*render::MakeRenderer(render::TRendererKind::Fast), view, form_, {&all, 1},
                      1);
    int inked = 0;
    // The corner pixel stands for the background, so nothing may be drawn at (0, 0); a control
    // that covers it would turn the count around.
    const std::uint32_t background = view.At(0, 0);
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x) inked += view.At(x, y) != background;
    return inked;
  }

 private:
  // The order of the members matters: the process comes first because the platform pointer is
  // taken from it, and the form comes last so that it is destroyed while both still exist.
  TProcessContext process_{std::make_unique<THeadlessPlatform>(), "Brindlow"};
  THeadlessPlatform* platform_ = static_cast<THeadlessPlatform*>(&process_.Platform());
  TForm form_;
};

TEST(TextControlTest, BoldThickensTheGlyphs) {
  TTextForm f;
  TText* text = f.Form().AddChild(std::make_unique<TText>());
  text->SetBounds(10, 10, 280, 60);
  text->SetText("Bold");
  text->Font().SetSize(36);
  f.Form().Loaded();
  f.Form().Show();
  const int regular = f.InkedPixels();
  text->Font().SetStyle(TFontStyle::Bold);
  const int bold = f.InkedPixels();
  // A floor for the regular weight, so that the ratio below is not met by a few stray pixels on a
  // nearly blank picture.
  EXPECT_GT(regular, 200);
  // Bold must ink over a tenth more: with 1000 regular pixels, at least 1101.
  EXPECT_GT(bold, regular * 11 / 10);
}

// A line taller than its box, slanted and bold, still lies within the update area.
TEST(TextControlTest, TheUpdateAreaCoversEveryGlyph) {
  TTextForm f;
  TText* text = f.Form().AddChild(std::make_unique<TText>());
  // At size 40 the line is about 46.6 high (37.1 ascent, 9.4 descent) in a box of 10. It therefore
  // overruns by about 36.6 below when leading, above when trailing, and by half of that on both
  // sides when centred.
  text->SetBounds(40, 80, 60, 10);
  text->SetText("Wjg\u00C5");
  f.Form().Loaded();
  for (TFontStyles style : {TFontStyles(0), TFontStyle::Italic | TFontStyle::Bold}) {
    for (TTextAlign vert : {TTextAlign::Leading, TTextAlign::Center, TTextAlign::Trailing}) {
      SCOPED_TRACE(::testing::Message() << style << ", " << int(vert));
      text->Font().SetStyle(style);
      text->Font().SetSize(40);
      text->SetVertTextAlign(vert);
      const TRectF glyphs = BoxOf(text->GlyphOutline().ToPath());
      // Half the bold stroke beyond the outline.
      const TRectF drawn = glyphs.Inflated(1, 1);
      const TRectF area = text->UpdateRect();
      // The control's position (40, 80) takes the glyph box into the form's coordinates. The area
      // may be larger than the glyphs but must contain them on all four sides.
      EXPECT_LE(area.Left, 40 + drawn.Left);
      EXPECT_LE(area.Top, 80 + drawn.Top);
      EXPECT_GE(area.Right, 40 + drawn.Right);
      EXPECT_GE(area.Bottom, 80 + drawn.Bottom);
    }
  }
}

}  // namespace
}  // namespace ui
