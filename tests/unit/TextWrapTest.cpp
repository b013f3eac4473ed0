// A text that wraps: where its lines break for a width, how the block of lines lies in the box,
// what trimming keeps, that an animated width wraps it again, and that partial repaints of it
// leave what a full paint draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "PathPoints.h"
#include "ui/animation/FloatAnimation.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/base/Image.h"
#include "ui/render/FormPainter.h"
#include "ui/render/ReferenceRenderer.h"
#include "ui/render/Renderer.h"
#include "ui/scene/FitText.h"
#include "ui/scene/Form.h"
#include "ui/scene/Text.h"
#include "ui/scene/WrapText.h"
#include "ui/text/TextLine.h"
#include "ui/text/UiFont.h"

namespace ui {
namespace {

// The widths and expected outlines are measured at this size, so a text under test has to be set
// to it too; otherwise a box built from Advance would break the lines somewhere else.
constexpr float kSize = 20;

// Measures with the font and layout call the expectations use, so box widths follow the font's
// real metrics and no pixel counts are written into the tests.
float Advance(std::string_view text) {
  return text::LayoutLine(text::UiFont(), text, kSize).advance;
}

using test::BoxOf;
using test::PointsOf;

// Wraps each text with WrapText alone, with no control involved, then turns the returned ranges
// back into strings and lays each one out separately to compare glyph by glyph.
TEST(TextWrapTest, LinesBreakAtSpacesAndLineFeedsAndWithinAWordTooLong) {
  // An empty list of lines means that no line comes back at all, which differs from {""}, one line
  // without characters, as an empty paragraph gives.
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // Widths sit just beside a measured advance, so each case tests one side of a limit: "Hello
  // world" fits at exactly its own advance and breaks 0.01 below it. In "one    two" the width has
  // room for two of the four spaces, yet none of the four may show up in either line.
  const Case cases[] = {
      {"fits on one line", "Hello world", Advance("Hello world"), {"Hello world"}},
      {"a hair too narrow", "Hello world", Advance("Hello world") - 0.01f, {"Hello", "world"}},
      {"as many words as fit",
       "one two three four",
       Advance("one two") + 1,
       {"one two", "three", "four"}},
      {"the spaces at a break belong to no line", "one    two", Advance("one  "), {"one", "two"}},
      {"a space that does not fit breaks", "one two", Advance("one") + 0.01f, {"one", "two"}},
      {"leading spaces of a paragraph are kept",
       "  one two",
       Advance("  one") + 1,
       {"  one", "two"}},
      {"a word too long is broken between characters",
       "abcdefgh",
       Advance("abc") + 0.01f,
       {"abc", "def", "gh"}},
      {"and the next word goes on after it",
       "abcdefgh ij",
       Advance("abc") + 0.01f,
       {"abc", "def", "gh", "ij"}},
      {"line feeds, an empty paragraph, CR LF",
       "one\n\ntwo\r\nthree",
       1000,
       {"one", "", "two", "three"}},
      {"a line feed at the end ends an empty line", "one\n", 1000, {"one", ""}},
      {"empty text", "", 100, {}},
      {"width 0: not one character fits", "one two", 0, {}},
      {"a character too wide ends the text", "ii W ii", Advance("ii"), {"ii"}},
      {"a negative width is 0", "one", -5, {}},
  };
  const text::TFont& font = text::UiFont();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TWrappedLine> lines = WrapText(font, c.text, kSize, c.width);
    std::vector<std::string> got;
    for (const TWrappedLine& l : lines) {
      // The range is in bytes of the source text, with end exclusive.
      const std::string_view bytes = std::string_view(c.text).substr(l.begin, l.end - l.begin);
      got.emplace_back(bytes);
      // Each line is laid out on its own, and no wider than the box.
      const text::TTextLine alone = text::LayoutLine(font, bytes, kSize);
      // Compared without tolerance: a wrapped line has to start at x = 0 with its own layout, not
      // carry positions over from the paragraph it was cut from.
      EXPECT_EQ(l.line.advance, alone.advance) << bytes;
      // An assertion and not an expectation, since the loop below indexes both glyph lists by one
      // counter.
      ASSERT_EQ(l.line.glyphs.size(), alone.glyphs.size()) << bytes;
      for (std::size_t i = 0; i < alone.glyphs.size(); ++i) {
        EXPECT_EQ(l.line.glyphs[i].glyph, alone.glyphs[i].glyph);
        EXPECT_EQ(l.line.glyphs[i].x, alone.glyphs[i].x);
      }
      EXPECT_LE(l.line.advance, std::max(0.0f, c.width)) << bytes;
    }
    EXPECT_EQ(got, c.lines);
  }
}

// A text of three lines in a box 200 high: each line placed across by HorzTextAlign, the block
// down by VertTextAlign, the lines a line height apart.
TEST(TextWrapTest, TheBlockOfLinesLiesWhereTheAlignmentsPutIt) {
  const text::TFont& font = text::UiFont();
  const text::TTextMetrics m = font.MetricsAt(kSize);
  const std::vector<std::string> words = {"one two", "three", "four"};
  // The slack of 2 sets the alignments apart even for the widest line: "one two" starts at 0, 1 or
  // 2 for leading, center and trailing.
  const float width = Advance("one two") + 2, height = 200;
  const double lineHeight = m.LineHeight();
  // Three lines are two line heights from first to last baseline, plus the ascent above and the
  // descent below. With a line height of 24, ascent 18 and descent 5 the block is 71 high, so in
  // 200 its top lies at 0, 64.5 or 129.
  const double block = 2 * lineHeight + m.ascent + m.descent;
  for (TTextAlign horz : {TTextAlign::Leading, TTextAlign::Center, TTextAlign::Trailing})
    for (TTextAlign vert : {TTextAlign::Leading, TTextAlign::Center, TTextAlign::Trailing}) {
      SCOPED_TRACE(::testing::Message() << int(horz) << ", " << int(vert));
      TText text;
      text.SetBounds(0, 0, width, height);
      text.SetText("one two three four");
      text.Font().SetSize(kSize);
      text.SetWordWrap(true);
      text.SetHorzTextAlign(horz);
      text.SetVertTextAlign(vert);
      const double top = vert == TTextAlign::Leading    ? 0
                         : vert == TTextAlign::Trailing ? height - block
                                                        : (height - block) / 2;
      TPath want;
      for (std::size_t i = 0; i < words.size(); ++i) {
        const text::TTextLine line = text::LayoutLine(font, words[i], kSize);
        const double x = horz == TTextAlign::Leading    ? 0
                         : horz == TTextAlign::Trailing ? width - line.advance
                                                        : (width - line.advance) / 2;
        // The first baseline lies one ascent below the top of the block. The sum is done in double
        // and narrowed once, here, because the points are compared with EXPECT_EQ.
        const TPath placed =
            text::LinePath(font, line, {float(x), float(top + m.ascent + lineHeight * double(i))});
        // Only points are compared, so they are gathered with MoveTo whatever segment they came
        // from. Their order counts: line by line, as the control has to emit them.
        for (TPointF p : placed.Points()) want.MoveTo(p);
      }
      EXPECT_EQ(PointsOf(text.GlyphOutline().ToPath()), PointsOf(want));
    }
}

// The two texts differ in word wrap alone. Trailing alignment makes the position depend on the
// measured advance, so a line measured differently when wrapping would show as a shift.
TEST(TextWrapTest, ATextThatFitsIsDrawnAsOneLineIs) {
  for (TFontStyles style : {TFontStyles(0), TFontStyle::Italic | TFontStyle::Underline}) {
    SCOPED_TRACE(style);
    TText oneLine, wrapped;
    for (TText* t : {&oneLine, &wrapped}) {
      t->SetBounds(0, 0, 300, 50);
      t->SetText("Fits well");
      t->Font().SetSize(kSize);
      t->Font().SetStyle(style);
      t->SetHorzTextAlign(TTextAlign::Trailing);
    }
    wrapped.SetWordWrap(true);
    EXPECT_EQ(PointsOf(wrapped.GlyphOutline().ToPath()), PointsOf(oneLine.GlyphOutline().ToPath()));
  }
}

// A box one line high over two paragraphs that would fit one line together: the second is left
// out, and the line that stays ends in an ellipsis to say so.
TEST(TextWrapTest, ALineKeptBeforeAParagraphLeftOutEndsInAnEllipsis) {
  const text::TFont& font = text::UiFont();
  const text::TTextMetrics m = font.MetricsAt(kSize);
  // Declared before the form so that it outlives it, locals being destroyed in reverse order.
  TProcessContext process{std::make_unique<THeadlessPlatform>(), "Brindlow"};
  TForm form;
  form.CreateWindow();
  TText& text = *form.AddChild(std::make_unique<TText>());
  // Wide enough for both paragraphs side by side, so the line feed alone parts them; the height
  // has room for one ascent and descent, with 1 to spare.
  text.SetBounds(0, 0, Advance("one two three") + 20, m.ascent + m.descent + 1);
  text.SetText("one two\nthree");
  text.Font().SetSize(kSize);
  text.SetWordWrap(true);
  form.Loaded();
  const std::uint32_t ellipsis = font.Face().GlyphIndex(U'\u2026');
  for (TTextTrimming trimming : {TTextTrimming::Character, TTextTrimming::Word}) {
    SCOPED_TRACE(int(trimming));
    text.SetTrimming(trimming);
    bool cut = false;
    // The ellipsis is already in the string and the whole of it fits, so FitText serves as a plain
    // layout here; the check on cut makes sure of that.
    const text::TTextLine want = FitText(font, "one two\u2026", kSize, text.Width(), trimming, cut);
    ASSERT_FALSE(cut);
    EXPECT_EQ(want.glyphs.back().glyph, ellipsis);
    // No alignment is set, and the text is expected centered both ways. The baseline is the top of
    // the centered line, (height - ascent - descent) / 2, plus the ascent; in this box that comes
    // to ascent + 0.5.
    EXPECT_EQ(PointsOf(text.GlyphOutline().ToPath()),
              PointsOf(text::LinePath(font, want,
                                      {float((text.Width() - want.advance) / 2),
                                       float((text.Height() + m.ascent - m.descent) / 2)})));
  }
}

// Lines enough for a box twice as high, in one two lines high: without trimming all are drawn,
// below the box and within the update area; with it two, the second going on with the rest up to an
// ellipsis.
TEST(TextWrapTest, TrimmingKeepsTheLinesThatFitDownwards) {
  const text::TFont& font = text::UiFont();
  const text::TTextMetrics m = font.MetricsAt(kSize);
  const float width = Advance("one two") + 2;
  const float height = m.LineHeight() + m.ascent + m.descent + 1;
  const std::string words = "one two three four five six seven";
  // Guards the setup: with fewer lines the checks on overflow and trimming below would prove
  // little.
  ASSERT_GE(WrapText(font, words, kSize, width).size(), 4u);

  TProcessContext process{std::make_unique<THeadlessPlatform>(), "Brindlow"};
  TForm form;
  form.CreateWindow();
  form.SetClientWidth(300);
  form.SetClientHeight(300);
  TText& text = *form.AddChild(std::make_unique<TText>());
  text.SetBounds(0, 0, width, height);
  text.SetText(words);
  text.Font().SetSize(kSize);
  text.SetWordWrap(true);
  text.SetVertTextAlign(TTextAlign::Leading);
  form.Loaded();
  const TRectF all = BoxOf(text.GlyphOutline().ToPath());
  // The fourth baseline lies three line heights plus an ascent down, so glyphs reaching below
  // three line heights show that a fourth line was drawn.
  EXPECT_GT(all.Bottom, 3 * m.LineHeight());
  // Lines drawn outside the box have to be inside this area, or a repaint limited to it would
  // leave parts of them stale.
  const TRectF area = text.UpdateRect();
  EXPECT_LE(area.Top, all.Top);
  EXPECT_GE(area.Bottom, all.Bottom);

  const std::uint32_t ellipsis = font.Face().GlyphIndex(U'\u2026');
  for (TTextTrimming trimming : {TTextTrimming::Character, TTextTrimming::Word}) {
    SCOPED_TRACE(int(trimming));
    text.SetTrimming(trimming);
    const TRectF kept = BoxOf(text.GlyphOutline().ToPath());
    EXPECT_LE(kept.Bottom, height);
    EXPECT_LE(kept.Right, width);
    // The first line as it wraps, then the rest cut to the width before an ellipsis.
    bool cut = false;
    // The second line is cut from everything after "one two", not from the second wrapped line,
    // which could fit whole and would then show no cut.
    const std::string_view rest = std::string_view(words).substr(words.find("three"));
    const text::TTextLine second = FitText(font, rest, kSize, width, trimming, cut);
    ASSERT_TRUE(cut);
    EXPECT_EQ(second.glyphs.back().glyph, ellipsis);
    TPath want = text::LinePath(font, text::LayoutLine(font, "one two", kSize),
                                {float((width - Advance("one two")) / 2), m.ascent});
    const TPath secondPath = text::LinePath(
        font, second,
        {float((width - second.advance) / 2), float(double(m.ascent) + m.LineHeight())});
    std::vector<TPointF> points = PointsOf(want);
    for (TPointF p : secondPath.Points()) points.push_back(p);
    EXPECT_EQ(PointsOf(text.GlyphOutline().ToPath()), points);
  }
}

// TEST_F names the suite after the class, so an empty subclass gives these tests a suite of their
// own on the shared fixture.
class TextWrapAnimationTest : public animtest::ProcessTest {};

TEST_F(TextWrapAnimationTest, AnAnimatedWidthWrapsTheTextAgain) {
  TForm form;
  form.CreateWindow();
  form.SetClientWidth(400);
  form.SetClientHeight(300);
  const std::string words = "one two three four";
  const float narrow = Advance("three") + 1, wide = Advance(words) + 1;
  TText* text = form.AddChild(std::make_unique<TText>());
  text->SetBounds(10, 10, narrow, 200);
  text->SetText(words);
  text->Font().SetSize(kSize);
  text->SetWordWrap(true);
  text->SetVertTextAlign(TTextAlign::Leading);
  form.Loaded();
  form.Show();
  // The words have no descenders: the last line's baseline is the bottom of the glyphs.
  const text::TTextMetrics m = text::UiFont().MetricsAt(kSize);
  // Counts lines from the outline: n lines put the last baseline at ascent + (n - 1) line heights,
  // which needs the block to start at the top, hence the leading alignment above. With ascent 18
  // and line height 24, a bottom of 66.2 gives 48.2 / 24, rounded to 2, so 3 lines; rounding
  // absorbs round letters dipping below the baseline.
  auto drawnLines = [&] {
    const TRectF box = BoxOf(text->GlyphOutline().ToPath());
    return int(std::lround((box.Bottom - m.ascent) / m.LineHeight())) + 1;
  };
  auto linesAt = [&](float width) {
    return int(WrapText(text::UiFont(), words, kSize, width).size());
  };
  EXPECT_EQ(drawnLines(), linesAt(narrow));
  auto* grow = text->AddChild(std::make_unique<TFloatAnimation>());
  grow->SetPropertyName("Size.Width");
  grow->SetDuration(1);
  grow->SetStartValue(narrow);
  grow->SetStopValue(wide);
  grow->Start();
  // Discards what was marked so far, so that the check after the tick sees only what the animation
  // marked.
  form.TakeDirtyRects();
  Tick(0.5);
  EXPECT_GT(text->Width(), narrow);
  EXPECT_EQ(drawnLines(), linesAt(text->Width()));
  // Fewer lines than at the start but more than one: the text was wrapped for a width in between,
  // not left as it was or jumped to the end.
  EXPECT_LT(drawnLines(), linesAt(narrow));
  EXPECT_GT(drawnLines(), 1);
  EXPECT_FALSE(form.TakeDirtyRects().empty());
  Tick(0.5);
  EXPECT_EQ(text->Width(), wide);
  EXPECT_EQ(drawnLines(), 1);
}

// The first pixel where two images differ, or x = -1.
struct TDifference {
  int x = -1, y = -1;
};
// Scans row by row within the size of a, so b has to be at least as large.
TDifference FirstDifference(const TImageView& a, const TImageView& b) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y)) return {x, y};
  return {};
}

// Wrapped texts changed step by step (their width, words, alignment, trimming, style), each step
// painting only what it marked, leave the window as a full paint leaves it.
TEST(TextWrapTest, PartialRepaintsLeaveWhatAFullPaintDraws) {
  std::vector<render::TRendererKind> kinds = {render::TRendererKind::Fast};
  if (render::HasReferenceRenderer()) kinds.push_back(render::TRendererKind::Cairo);
  const std::string texts[] = {"A text long enough to wrap into lines",
                               "Wrapped\nby hand and by width", "Averyveryverylongword and more",
                               "short"};
  // At 1.5 edges can fall inside a pixel: a text at x = 10 that is 21 wide ends at 46.5 pixels,
  // where a marked area rounded too tightly would leave a stale column.
  for (render::TRendererKind kind : kinds)
    for (float scale : {1.0f, 1.5f}) {
      SCOPED_TRACE(::testing::Message() << int(kind) << ", scale " << scale);
      TProcessContext process{std::make_unique<THeadlessPlatform>(), "Brindlow"};
      auto& platform = static_cast<THeadlessPlatform&>(process.Platform());
      platform.SetDefaultScaleFactor(scale);
      TForm form;
      form.CreateWindow();
      form.SetClientWidth(240);
      form.SetClientHeight(180);
      TText* a = form.AddChild(std::make_unique<TText>());
      a->SetBounds(10, 10, 120, 40);
      TText* b = form.AddChild(std::make_unique<TText>());
      b->SetBounds(100, 90, 90, 30);
      for (TText* t : {a, b}) {
        t->SetText(texts[0]);
        t->Font().SetSize(16);
        t->SetWordWrap(true);
      }
      form.Loaded();
      form.Show();
      const std::unique_ptr<render::TRenderer> renderer = render::MakeRenderer(kind);
      // One view serves all the steps, as they change the texts and never the size of the window.
      const TImageView window = platform.WindowOf(form)->Pixels();
      auto paintMarked = [&] {
        const std::vector<TRectF> dirty = form.TakeDirtyRects();
        render::PaintForm(*renderer, window, form, dirty, scale);
      };
      // Fills the window once before the steps, since each of them repaints only what it marked.
      paintMarked();
      // A fixed seed, set anew for each renderer and scale, so that all run the same steps and a
      // reported step number can be reproduced.
      std::uint32_t state = 12345;
      // Returns 0 to n - 1. The state wraps modulo 2^32, and the upper 16 bits are used because
      // the low bits of such a generator repeat quickly. The first call yields 1337, so next(2) is
      // 1 and step 0 changes a.
      auto next = [&](int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 16) % std::uint32_t(n));
      };
      for (int step = 0; step < 40; ++step) {
        TText& t = next(2) ? *a : *b;
        switch (next(7)) {
          case 0:
            // Widths run from 20 to 199 while the height stays, so lines can spill below the box,
            // and b, which starts at 100, can reach past the client width of 240.
            t.SetBounds(t.Position().X(), t.Position().Y(), float(20 + next(180)), t.Height());
            break;
          case 1:
            t.SetText(texts[next(4)]);
            break;
          case 2:
            t.SetHorzTextAlign(TTextAlign(next(3)));
            break;
          case 3:
            t.SetVertTextAlign(TTextAlign(next(3)));
            break;
          case 4:
            t.SetTrimming(TTextTrimming(next(3)));
            break;
          case 5:
            // Values 0 to 15 cover each combination of the four lowest style bits.
            t.Font().SetStyle(TFontStyles(next(16)));
            break;
          case 6:
            // Wrapping stays on in three cases of four, so that most steps exercise it, while
            // switching it off and on again is covered too.
            t.SetWordWrap(next(4) != 0);
            break;
        }
        paintMarked();
        // A new image and a new renderer for each step, so nothing kept from the partial paints
        // can leak into the picture they are compared with.
        const TImage full(window.width, window.height);
        const TRectF all = form.ClientRect();
        render::PaintForm(*render::MakeRenderer(kind), full.View(), form, {&all, 1}, scale);
        const TDifference d = FirstDifference(window, full.View());
        // Ends the test at the first mismatch: later steps paint over the same window and would
        // report the same stale pixels again.
        ASSERT_LT(d.x, 0) << "after step " << step << ", pixel " << d.x << ", " << d.y;
      }
    }
}

}  // namespace
}  // namespace ui
