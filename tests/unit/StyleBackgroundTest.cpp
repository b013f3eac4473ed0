// The style's background is the form's to be told by its window's backend (the Windows 7 style has
// another colour than the later ones): the painter lays down whichever the form holds, and a change
// repaints the whole client area and nothing else of the scene.

#include <gtest/gtest.h>

#include "RenderScene.h"

namespace ui::test {
namespace {

TEST(StyleBackgroundTest, TheFormsColourIsPaintedAndAChangeRepaintsTheClientArea) {
  for (float scale : {1.0f, 1.5f}) {
    SCOPED_TRACE(::testing::Message() << "display scale " << scale);
    TRenderScene scene(scale);
    EXPECT_EQ(scene.Form().StyleBackground(), TForm::kStyleBackground);
    scene.Paint();
    // Empty background, and the middle of the circle.
    EXPECT_EQ(scene.Window().PixelAtLogical(600, 400), 0xFFF0F0F0u);
    const std::uint32_t circle = scene.Window().PixelAtLogical(76, 128);

    scene.Form().SetStyleBackground(0xFFF4F4F4);
    ASSERT_EQ(scene.Form().DirtyRects().size(), 1u);
    EXPECT_EQ(scene.Form().DirtyRects()[0], scene.Form().ClientRect());
    scene.Paint();
    EXPECT_EQ(scene.Window().PixelAtLogical(600, 400), 0xFFF4F4F4u);
    EXPECT_EQ(scene.Window().PixelAtLogical(0, 479), 0xFFF4F4F4u);
    EXPECT_EQ(scene.Window().PixelAtLogical(76, 128), circle);

    // The same colour again is no change: nothing is marked.
    scene.Form().SetStyleBackground(0xFFF4F4F4);
    EXPECT_FALSE(scene.Form().NeedsPaint());
  }
}

}  // namespace
}  // namespace ui::test
