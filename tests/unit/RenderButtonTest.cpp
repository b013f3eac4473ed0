// The button's own look: its states tell apart, its border stays crisp at every scale factor and
// its caption sits in the middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "RenderPixels.h"
#include "RenderScene.h"
#include "ui/scene/ButtonStyle.h"

namespace ui::test {
namespace {

// Face, focus-ring and border pixels of the button (5, 5)-(85, 45) at display scale 1, away from
// the caption.
std::array<std::uint32_t, 3> Sample(TRenderScene& scene) {
  scene.Paint();
  THeadlessWindow& w = scene.Window();
  return {w.PixelAt(14, 38), w.PixelAt(7, 38), w.PixelAt(5, 38)};
}

TEST(RenderButtonTest, NormalHotPressedAndFocusedLooksDiffer) {
  TRenderScene scene;
  const auto normal = Sample(scene);
  EXPECT_TRUE(PixelNear(normal[0], kButtonNormal.face));
  EXPECT_TRUE(PixelNear(normal[2], kButtonNormal.border));

  scene.Form().MouseMove({40, 38});
  ASSERT_TRUE(scene.button->IsHot());
  const auto hot = Sample(scene);
  EXPECT_TRUE(PixelNear(hot[0], kButtonHot.face));
  scene.Form().MouseMove({400, 400});

  scene.Form().SetFocused(scene.button);
  const auto focused = Sample(scene);

  scene.Form().HandleMouseDown(TMouseButton::Left, {40, 38});
  ASSERT_TRUE(scene.button->IsPressed());
  const auto pressed = Sample(scene);
  EXPECT_TRUE(PixelNear(pressed[0], kButtonPressed.face));

  scene.Form().HandleMouseUp(TMouseButton::Left, {400, 400});
  scene.Form().SetFocused(nullptr);
  EXPECT_EQ(Sample(scene), normal);

  // The face alone tells normal, hot and pressed apart; focus shows without any other state.
  EXPECT_NE(hot[0], normal[0]);
  EXPECT_NE(pressed[0], normal[0]);
  EXPECT_NE(pressed[0], hot[0]);
  EXPECT_NE(focused, normal);
  EXPECT_NE(focused, hot);
}

TEST(RenderButtonTest, BorderIsWholePixelsWideAtEveryScale) {
  struct Case {
    float scale;
    int left, top;  // the button's top-left corner in physical pixels
    int line;       // border width in physical pixels
  };
  const Case cases[] = {{1, 5, 5, 1}, {1.25f, 6, 6, 1}, {1.5f, 8, 8, 1}, {2, 10, 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "display scale " << c.scale);
    TRenderScene scene(c.scale);
    scene.Paint();
    THeadlessWindow& w = scene.Window();
    const int midX = int(45 * c.scale), midY = int(25 * c.scale);
    // Down the middle column through the top edge, and along the middle row through the left.
    EXPECT_TRUE(PixelNear(w.PixelAt(midX, c.top - 1), kBackground));
    EXPECT_TRUE(PixelNear(w.PixelAt(c.left - 1, midY), kBackground));
    for (int i = 0; i < c.line; ++i) {
      EXPECT_TRUE(PixelNear(w.PixelAt(midX, c.top + i), kButtonNormal.border));
      EXPECT_TRUE(PixelNear(w.PixelAt(c.left + i, midY), kButtonNormal.border));
    }
    EXPECT_TRUE(PixelNear(w.PixelAt(midX, c.top + c.line), kButtonNormal.face));
    EXPECT_TRUE(PixelNear(w.PixelAt(c.left + c.line, midY), kButtonNormal.face));
  }
}

TEST(RenderButtonTest, CaptionIsCentredOnOneLine) {
  for (float scale : {1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "display scale " << scale);
    TRenderScene scene(scale);
    scene.Paint();
    THeadlessWindow& w = scene.Window();
    // The box of the caption's ink: clearly darker than the face.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    const int x0 = int(std::ceil(7 * scale)), x1 = int(83 * scale);
    const int y0 = int(std::ceil(7 * scale)), y1 = int(43 * scale);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Rgb(w.PixelAt(x, y)).g < 150) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "no caption drawn";
    const double centreX = (left + right + 1) / 2.0, centreY = (top + bottom + 1) / 2.0;
    EXPECT_NEAR(centreX, 45 * scale, 1.5 * scale);
    EXPECT_NEAR(centreY, 25 * scale, 2 * scale);
    // "Button" at the platform's font size: wider than tall, one line high.
    EXPECT_GT(right - left, 30 * scale);
    EXPECT_LT(bottom - top, 14 * scale);
  }
}

// A caption longer than the button is cut to fit inside it, however it is to be trimmed: nothing
// of it is drawn over what lies beside the button.
TEST(RenderButtonTest, ALongCaptionStaysInsideTheButton) {
  for (TTextTrimming trimming :
       {TTextTrimming::None, TTextTrimming::Character, TTextTrimming::Word})
    for (float scale : {1.0f, 2.0f}) {
      SCOPED_TRACE(::testing::Message() << "trimming " << int(trimming) << ", scale " << scale);
      TRenderScene scene(scale);
      scene.button->SetText("A caption far too long for it");
      scene.button->TextSettings().SetTrimming(trimming);
      scene.Paint();
      THeadlessWindow& w = scene.Window();
      int inkRight = -1;
      for (int y = int(7 * scale); y < int(43 * scale); ++y)
        for (int x = 0; x < int(200 * scale); ++x)
          if (Rgb(w.PixelAt(x, y)).g < 150) inkRight = std::max(inkRight, x);
      ASSERT_GE(inkRight, 0) << "no caption drawn";
      EXPECT_LT(inkRight, int(81 * scale)) << "drawn past the padding of the button's right edge";
    }
}

// A caption that wraps takes as many lines as fit the button, each inside it, whatever the
// trimming; without WordWrap the same caption is one line.
TEST(RenderButtonTest, AWrappedCaptionTakesTheLinesThatFitInsideTheButton) {
  struct Case {
    bool wrap;
    TTextTrimming trimming;
    int lines;
  } cases[] = {{false, TTextTrimming::Character, 1},
               {true, TTextTrimming::None, 2},
               {true, TTextTrimming::Character, 2},
               {true, TTextTrimming::Word, 2}};
  for (const Case& c : cases)
    for (float scale : {1.0f, 2.0f}) {
      SCOPED_TRACE(::testing::Message()
                   << "wrap " << c.wrap << ", trimming " << int(c.trimming) << ", scale " << scale);
      TRenderScene scene(scale);
      scene.button->SetText("One two three four five six seven eight");
      scene.button->TextSettings().SetWordWrap(c.wrap);
      scene.button->TextSettings().SetTrimming(c.trimming);
      scene.Paint();
      THeadlessWindow& w = scene.Window();
      // Rows with ink, in bands of rows next to each other: one band a line.
      int bands = 0, inkRight = -1, inkTop = -1, inkBottom = -1;
      bool inBand = false;
      for (int y = 0; y < int(60 * scale); ++y) {
        bool ink = false;
        // The circle below starts at 64, the rectangle beside at 112.
        for (int x = 0; x < int(110 * scale); ++x)
          if (Rgb(w.PixelAt(x, y)).g < 150) {
            ink = true;
            inkRight = std::max(inkRight, x);
          }
        if (ink) {
          if (inkTop < 0) inkTop = y;
          inkBottom = y;
        }
        if (ink && !inBand) ++bands;
        inBand = ink;
      }
      EXPECT_EQ(bands, c.lines);
      EXPECT_LT(inkRight, int(81 * scale)) << "drawn past the padding of the button's right edge";
      EXPECT_GE(inkTop, int(6 * scale));
      EXPECT_LT(inkBottom, int(44 * scale)) << "drawn below the button";
    }
}

}  // namespace
}  // namespace ui::test
