// A long random walk of the pointer over the main form in simulated time: hover changes, ticks
// of every length and passes of the message loop in random order. After every event the hover
// state is consistent, the timer runs exactly the running animations, and finished animations
// never pile up.

#include <random>

#include "AnimationFixture.h"

namespace {

class AnimationSoakTest : public animtest::Form1Test {
 protected:
  void CheckHover() {
    const ui::TControl* hovered = F().Hovered();
    for (ui::TControl* c :
         {static_cast<ui::TControl*>(F().Layout1), static_cast<ui::TControl*>(F().Button),
          static_cast<ui::TControl*>(F().Circle1), static_cast<ui::TControl*>(F().Rectangle1),
          static_cast<ui::TControl*>(F().Rectangle2)})
      ASSERT_EQ(c->IsMouseOver(), c == hovered) << c->Name();
  }
  void CheckTimer() {
    const std::size_t running =
        RunningOf(*F().Circle1) + RunningOf(*F().Rectangle1) + RunningOf(*F().Rectangle2);
    ASSERT_EQ(TimerCount(), running);
    ASSERT_EQ(TimerTicking(), running > 0);
    ASSERT_LE(RunningOf(*F().Circle1), 6u);
    ASSERT_LE(RunningOf(*F().Rectangle2), 5u);
    ASSERT_LE(RunningOf(*F().Rectangle1), 1u);
  }
  void CheckReleased() {
    // Once the loop has run the queued releases, only running animations remain attached (and
    // the two that the form describes).
    ASSERT_EQ(AnimationsOf(*F().Circle1), RunningOf(*F().Circle1));
    ASSERT_EQ(AnimationsOf(*F().Rectangle2), RunningOf(*F().Rectangle2));
    ASSERT_EQ(AnimationsOf(*F().Rectangle1), 2u);
  }
};

TEST_F(AnimationSoakTest, RandomWalkKeepsEveryInvariant) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> nearX(0, 330), nearY(40, 320);
  std::uniform_real_distribution<float> anyX(-20, 660), anyY(-20, 500);
  std::uniform_int_distribution<int> choice(0, 99);
  std::uniform_real_distribution<double> step(0.0, 0.03);
  constexpr int kEvents = 120000;
  int hoverChanges = 0;
  for (int i = 0; i < kEvents; ++i) {
    const int c = choice(rng);
    const ui::TControl* before = F().Hovered();
    if (c < 45) {
      MoveTo({std::round(nearX(rng)), std::round(nearY(rng))});
    } else if (c < 50) {
      MoveTo({std::round(anyX(rng)), std::round(anyY(rng))});
    } else if (c < 52) {
      F().MouseLeave();
    } else if (c < 85) {
      Tick(step(rng));
    } else if (c < 87) {
      Tick(c == 85 ? 0.0 : 0.25);  // no time at all, or a late tick
    } else {
      ui::RunPostedCalls();
      ASSERT_NO_FATAL_FAILURE(CheckReleased());
    }
    if (F().Hovered() != before) ++hoverChanges;
    ASSERT_NO_FATAL_FAILURE(CheckHover()) << "event " << i;
    ASSERT_NO_FATAL_FAILURE(CheckTimer()) << "event " << i;
    ASSERT_LE(ui::PendingPostedCalls(), 20000u);
  }
  EXPECT_GT(hoverChanges, kEvents / 20) << "the walk should cross the shapes often";
  // Let everything run out: the look is one of the two ends, and nothing is left attached.
  F().MouseLeave();
  Tick(5.0);
  ui::RunPostedCalls();
  EXPECT_EQ(F().Rectangle1->RotationAngle(), 0);
  EXPECT_FALSE(TimerTicking());
  EXPECT_EQ(AnimationsOf(*F().Circle1), 0u);
  EXPECT_EQ(AnimationsOf(*F().Rectangle2), 0u);
  EXPECT_EQ(F().Circle1->Scale().X(), 1);
  EXPECT_EQ(F().Rectangle2->Opacity(), 0.5f);
}

}  // namespace
