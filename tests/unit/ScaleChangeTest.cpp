// A window moved to a display with another scale factor: the form takes the new factor, repaints
// everything at it, and hover converts the pointer's physical positions with it.

#include <gtest/gtest.h>

#include "Fixtures.h"

namespace {

using namespace ui;

class ScaleChangeTest : public testing_support::ProcessTest {};

TEST_F(ScaleChangeTest, TheWholeFormIsRepaintedAtTheNewFactorAndHoverFollows) {
  std::unique_ptr<TForm1> form = LoadMainForm();
  // Only where the pointer is counts here, not what the circle's handlers animate.
  form->Circle1->OnMouseEnter = nullptr;
  form->Circle1->OnMouseLeave = nullptr;
  THeadlessWindow& window = WindowOf(*form);
  window.Paint();
  ASSERT_FALSE(form->NeedsPaint());

  for (float scale : {2.0f, 1.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    window.SetScaleFactor(scale);
    // Everything, not just what changed: none of the old pixels are of the new size.
    ASSERT_EQ(form->DirtyRects().size(), 1u);
    EXPECT_EQ(form->DirtyRects()[0], (TRectF{0, 0, 640, 480}));
    window.Paint();
    // The form keeps its logical size; the pixels follow the factor.
    EXPECT_EQ(form->ClientWidth(), 640);
    EXPECT_EQ(window.Pixels().width, int(640 * scale));
    EXPECT_EQ(window.PixelAtLogical(76, 128), 0xFF0000FFu) << "the circle";
    EXPECT_EQ(window.PixelAtLogical(600, 450), 0xFFF0F0F0u) << "the background";
    EXPECT_EQ(window.PixelAt(int(640 * scale) - 1, int(480 * scale) - 1), 0xFFF0F0F0u)
        << "the last physical pixel";

    // The circle's centre in physical pixels at this factor; a fresh screen position each time.
    form->HandlePointerMove({scale * 1000, 0}, {76 * scale, 128 * scale});
    EXPECT_EQ(form->Hovered(), form->Circle1);
    form->HandlePointerMove({scale * 1000 + 1, 0}, {600 * scale, 450 * scale});
    EXPECT_EQ(form->Hovered(), nullptr);
  }
}

}  // namespace
