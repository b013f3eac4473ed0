// The main form as read from its embedded description paints exactly like the scene built in code
// from the same stored values, so the render tests' findings hold for the program's own window.

#include <gtest/gtest.h>

#include "RenderScene.h"
#include "Unit1.h"
#include "ui/stream/FormLoader.h"

namespace ui::test {
namespace {

TEST(RenderFormTest, TheLoadedMainFormPaintsLikeTheSceneOfItsDescription) {
  for (float scale : {1.0f, 1.5f}) {
    SCOPED_TRACE(::testing::Message() << "display scale " << scale);
    TRenderScene scene(scale);
    scene.Paint();

    auto form = std::make_unique<TForm1>();
    form->CreateWindow();
    stream::ReadComponentResource(*form);
    form->Show();
    THeadlessWindow& loaded = *scene.Platform().WindowOf(*form);
    loaded.Paint();

    THeadlessWindow& built = scene.Window();
    const int width = built.Pixels().width;
    const int height = built.Pixels().height;
    ASSERT_EQ(loaded.Pixels().width, width);
    ASSERT_EQ(loaded.Pixels().height, height);
    int differing = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (loaded.PixelAt(x, y) != built.PixelAt(x, y) && ++differing <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " differs";
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace ui::test
