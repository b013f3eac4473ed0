// The hover movements of the circle and the red rectangle on the real main form: the pointer
// drives the four handlers, the headless clock drives the animation timer.

#include <cmath>
#include <iomanip>
#include <ostream>

#include "AnimationFixture.h"
#include "ui/animation/FloatAnimation.h"

namespace {

using ui::TAlphaColor;

// Drives the real main form by pointer and clock and compares the whole look of Circle1 and
// Rectangle2 with expected values. A MoveTo starts a movement through the form's handlers, Tick
// plays it on, and Circle() or Rectangle2() reads the result back. The circle's movements last 2 s
// and the red rectangle's 1 s, so a tick of 0.5 is a quarter of one and half of the other. An
// ended animation stays attached to its shape until ui::RunPostedCalls() runs the queued release,
// which is why attached and running animations are counted separately.
struct CircleLook {
  float scaleX, scaleY, opacity, thickness;
  TAlphaColor fill, stroke;
  friend bool operator==(const CircleLook&, const CircleLook&) = default;
  friend std::ostream& operator<<(std::ostream& os, const CircleLook& l) {
    // Ten significant digits are enough to tell any two neighbouring floats apart, which matters
    // because the comparison is exact. std::hex stays in force on a stream, so std::dec at the end
    // keeps later integers decimal.
    return os << std::setprecision(10) << "scale " << l.scaleX << " x " << l.scaleY << ", opacity "
              << l.opacity << ", thickness " << l.thickness << std::hex << ", fill " << l.fill
              << ", stroke " << l.stroke << std::dec;
  }
};

struct RectangleLook {
  float opacity, thickness, xRadius, yRadius;
  TAlphaColor stroke;
  friend bool operator==(const RectangleLook&, const RectangleLook&) = default;
  friend std::ostream& operator<<(std::ostream& os, const RectangleLook& l) {
    return os << std::setprecision(10) << "opacity " << l.opacity << ", thickness " << l.thickness
              << ", radii " << l.xRadius << " " << l.yRadius << std::hex << ", stroke " << l.stroke
              << std::dec;
  }
};

// Colours are written alpha, red, green, blue, so 0xFF0000FF is opaque blue. The comparison has no
// tolerance: these ends must be reached to the last bit.
constexpr CircleLook kCircleRest{1, 1, 1, 1, 0xFF0000FF, 0xFF000000};
constexpr CircleLook kCircleGrown{2, 2, 0.5f, 4, 0xFF00FFFF, 0xFFFFFF00};
// The look from the form's description occurs only before the first hover. A leave ends in
// kRectangleDimmed, with opacity 0.5 instead of 0.6 and thickness 1 instead of 2.
constexpr RectangleLook kRectangleInitial{0.6f, 2, 0, 0, 0xFFFF0000};
constexpr RectangleLook kRectangleHighlighted{1, 10, 10, 10, 0xFF000000};
constexpr RectangleLook kRectangleDimmed{0.5f, 1, 0, 0, 0xFFFF0000};

class AnimationHoverTest : public animtest::Form1Test {
 protected:
  CircleLook Circle() {
    ui::TCircle& c = *F().Circle1;
    return {c.Scale().X(),          c.Scale().Y(),    c.Opacity(),
            c.Stroke().Thickness(), c.Fill().Color(), c.Stroke().Color()};
  }
  RectangleLook Rectangle2() {
    ui::TRectangle& r = *F().Rectangle2;
    return {r.Opacity(), r.Stroke().Thickness(), r.XRadius(), r.YRadius(), r.Stroke().Color()};
  }
  // The played time of every animation attached to `c`, which must all agree.
  float PlayedTime(const ui::TComponent& c) {
    // Stays -1 when nothing is running, so a caller comparing with a real time fails in that case.
    // The first running animation sets the time and the later ones are compared with it.
    float time = -1;
    for (std::size_t i = 0; i < c.ChildCount(); ++i)
      if (auto* a = dynamic_cast<const ui::TAnimation*>(c.Child(i)); a && a->Running()) {
        if (time >= 0) {
          // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
          // not compile in a function that returns float.
          EXPECT_EQ(a->CurrentTime(), time) << a->PropertyName();
        }
        time = a->CurrentTime();
      }
    return time;
  }
};

TEST_F(AnimationHoverTest, TheFormStartsAtRest) {
  EXPECT_EQ(Circle(), kCircleRest);
  EXPECT_EQ(Rectangle2(), kRectangleInitial);
  EXPECT_EQ(Rectangle2().opacity, 0.6000000238418579f);
  EXPECT_EQ(AnimationsOf(*F().Circle1), 0u);
  EXPECT_FALSE(TimerTicking());
}

TEST_F(AnimationHoverTest, CircleGrowsAndShrinksOverTwoSeconds) {
  MoveTo(kOnCircle);
  ASSERT_EQ(F().Hovered(), F().Circle1);
  // Six running animations, as many as CircleLook has fields.
  EXPECT_EQ(RunningOf(*F().Circle1), 6u);
  EXPECT_EQ(Circle(), kCircleRest) << "the start values are written back unchanged";
  Tick(1.0);
  // Half of the way: thickness is 1 + (4 - 1) * 0.5 = 2.5, and the rising green channel is 255 *
  // 0.5 = 127.5, cut to 127 or 0x7F.
  EXPECT_EQ(Circle(), (CircleLook{1.5f, 1.5f, 0.75f, 2.5f, 0xFF007FFF, 0xFF7F7F00}));
  Tick(1.0);
  EXPECT_EQ(Circle(), kCircleGrown);
  EXPECT_EQ(RunningOf(*F().Circle1), 0u);
  EXPECT_FALSE(TimerTicking());
  EXPECT_EQ(AnimationsOf(*F().Circle1), 6u) << "released only at a later pass of the loop";
  ui::RunPostedCalls();
  EXPECT_EQ(AnimationsOf(*F().Circle1), 0u);

  MoveTo(kOnBackground);
  EXPECT_EQ(RunningOf(*F().Circle1), 6u);
  Tick(1.0);
  // The way back does not pass through the same colours. Green now falls from 255 by 127.5, cut to
  // 127, which leaves 128 or 0x80.
  EXPECT_EQ(Circle(), (CircleLook{1.5f, 1.5f, 0.75f, 2.5f, 0xFF0080FF, 0xFF808000}));
  Tick(1.0);
  EXPECT_EQ(Circle(), kCircleRest);
  ui::RunPostedCalls();
  EXPECT_EQ(AnimationsOf(*F().Circle1), 0u);
  EXPECT_FALSE(TimerTicking());
}

TEST_F(AnimationHoverTest, LeaveHalfwayJumpsToTheHoverLookThenReturnsOverAFullMovement) {
  MoveTo(kOnCircle);
  Tick(0.5);
  EXPECT_EQ(Circle(), (CircleLook{1.25f, 1.25f, 0.875f, 1.75f, 0xFF003FFF, 0xFF3F3F00}));
  MoveTo(kOnBackground);
  // Leaving ends the growth at its stop values before the return starts, so the circle jumps from
  // scale 1.25 to 2 without any tick.
  EXPECT_EQ(Circle(), kCircleGrown);
  EXPECT_EQ(RunningOf(*F().Circle1), 6u);
  Tick(1.0);
  EXPECT_EQ(Circle(), (CircleLook{1.5f, 1.5f, 0.75f, 2.5f, 0xFF0080FF, 0xFF808000}));
  // 1.0 + 0.99 = 1.99 s is just short of the 2 s movement; the next 0.02 s passes its end.
  // Together the steps show that the return takes its full length although the growth was cut
  // short.
  Tick(0.99);
  EXPECT_NE(Circle(), kCircleRest);
  Tick(0.02);
  EXPECT_EQ(Circle(), kCircleRest);
}

TEST_F(AnimationHoverTest, ReenterHalfwayIntoTheLeaveJumpsToRestThenGrowsAgain) {
  MoveTo(kOnCircle);
  Tick(2.0);
  MoveTo(kOnBackground);
  Tick(0.5);
  // A quarter of the way back from 2 to 1. Entering again first completes this return, hence the
  // resting look right after the move.
  EXPECT_EQ(Circle().scaleX, 1.75f);
  MoveTo(kOnCircle);
  EXPECT_EQ(Circle(), kCircleRest);
  Tick(2.0);
  EXPECT_EQ(Circle(), kCircleGrown);
}

TEST_F(AnimationHoverTest, RedRectangleHighlightsFromItsInitialLookThenRestsDimmed) {
  MoveTo(kOnRectangle2);
  ASSERT_EQ(F().Hovered(), F().Rectangle2);
  Tick(0.5);
  // Half of the first highlight: opacity 0.6 to 1 gives 0.8, thickness 2 to 10 gives 6, and red
  // falls from 255 by 127 to 128 or 0x80.
  EXPECT_EQ(Rectangle2(), (RectangleLook{0.8000000119f, 6, 5, 5, 0xFF800000}));
  Tick(0.5);
  EXPECT_EQ(Rectangle2(), kRectangleHighlighted);
  // The first highlight started from the initial look. The entries in this loop start from the
  // dimmed one and must still end in the same highlighted look.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    MoveTo(kOnBackground);
    Tick(0.5);
    // Half of the way from highlighted to dimmed: thickness 10 to 1 gives 5.5, and red rising from
    // 0 is cut to 127 or 0x7F.
    EXPECT_EQ(Rectangle2(), (RectangleLook{0.75f, 5.5f, 5, 5, 0xFF7F0000}));
    Tick(0.5);
    EXPECT_EQ(Rectangle2(), kRectangleDimmed);
    MoveTo(kOnRectangle2);
    Tick(1.0);
    EXPECT_EQ(Rectangle2(), kRectangleHighlighted);
  }
  ui::RunPostedCalls();
  EXPECT_EQ(AnimationsOf(*F().Rectangle2), 0u);
}

TEST_F(AnimationHoverTest, LateTickAdvancesByTheWholeIntervalAndOvershootWritesTheExactEnd) {
  MoveTo(kOnCircle);
  Tick(0.01);
  Tick(0.1);
  // The expected sum is formed in single precision, as the played time is; the decimal 0.11 could
  // differ in the last bit.
  EXPECT_EQ(PlayedTime(*F().Circle1), 0.01f + 0.1f);
  // The fraction is the played time divided by the 2 s in double and then rounded to float, here
  // about 0.055, so the scale is about 1.055.
  EXPECT_EQ(Circle().scaleX, 1 + 1 * float(double(0.01f + 0.1f) / 2.0));
  Tick(1.8);
  // 0.01 + 0.1 + 1.8 = 1.91 s have been played, so the movement must still be running before the
  // tick that overshoots.
  ASSERT_EQ(RunningOf(*F().Circle1), 6u);
  Tick(0.5);  // 0.41 s past the end
  EXPECT_EQ(Circle(), kCircleGrown);
  EXPECT_EQ(RunningOf(*F().Circle1), 0u);
}

// The step before the last lands within the setters' tolerance of the stop value; the last one must
// still leave the stop value itself, without marking anything, since nothing visible changes.
TEST_F(AnimationHoverTest, TheLastStepLeavesTheExactStopValueEvenWithinTheTolerance) {
  MoveTo(kOnRectangle1);
  ui::TRectangle& r = *F().Rectangle1;
  Tick(1.999998);
  ASSERT_NE(r.RotationAngle(), 90.0f);
  ASSERT_NEAR(r.RotationAngle(), 90.0f, ui::kPropertyEpsilon);
  // Empties the areas marked by the earlier steps, so that NeedsPaint() below answers for the last
  // step alone.
  F().TakeDirtyRects();
  Tick(0.01);
  EXPECT_EQ(r.RotationAngle(), 90.0f);
  EXPECT_FALSE(F().NeedsPaint()) << "a change within the tolerance shows nothing";

  MoveTo(kOnCircle);
  // Thickness is then 1 + 3 * (1.99997 / 2) = 3.999955, close to 4 but not equal to it. A setter
  // that ignored every change within the tolerance would stay there.
  Tick(1.99997);
  ASSERT_NE(Circle().thickness, 4.0f);
  ASSERT_NEAR(Circle().thickness, 4.0f, ui::kPropertyEpsilon);
  Tick(0.01);
  EXPECT_EQ(Circle(), kCircleGrown);
}

TEST_F(AnimationHoverTest, TwoShapesAnimateSideBySideWithoutStoppingEachOther) {
  MoveTo(kOnCircle);
  Tick(0.5);
  // Straight from the circle onto the red rectangle: the circle's leave comes first.
  MoveTo(kOnRectangle2);
  EXPECT_EQ(Circle(), kCircleGrown);
  EXPECT_EQ(RunningOf(*F().Circle1), 6u);
  EXPECT_EQ(RunningOf(*F().Rectangle2), 5u);
  Tick(0.5);
  // Both movements began with the same move and share the clock, but 0.5 s is a quarter of the
  // circle's return (opacity 0.5 + 0.5 * 0.25 = 0.625) and half of the rectangle's highlight.
  EXPECT_EQ(PlayedTime(*F().Circle1), 0.5f);
  EXPECT_EQ(PlayedTime(*F().Rectangle2), 0.5f);
  EXPECT_EQ(Circle().opacity, 0.625f);
  EXPECT_EQ(Rectangle2().opacity, 0.8000000119f);
  // And back: the rectangle's "opacity" request leaves the circle's "opacity" alone.
  MoveTo(kOnCircle);
  // One move cuts both movements short: the leave completes the rectangle's highlight and the
  // enter completes the circle's return, each before its opposite starts.
  EXPECT_EQ(Rectangle2(), kRectangleHighlighted);
  EXPECT_EQ(Circle(), kCircleRest);
  EXPECT_EQ(RunningOf(*F().Rectangle2), 5u);
  EXPECT_EQ(RunningOf(*F().Circle1), 6u);
}

TEST_F(AnimationHoverTest, EnterAfterAnEndedButUnreleasedMovementStartsFromTheValuesShown) {
  MoveTo(kOnCircle);
  Tick(2.0);
  ASSERT_EQ(AnimationsOf(*F().Circle1), 6u);
  MoveTo(kOnBackground);
  EXPECT_EQ(Circle(), kCircleGrown) << "stopping an ended animation does nothing";
  // Six ended animations still wait for their release beside the six new ones. Running the posted
  // calls must remove only the ended six.
  EXPECT_EQ(AnimationsOf(*F().Circle1), 12u);
  ui::RunPostedCalls();
  EXPECT_EQ(AnimationsOf(*F().Circle1), 6u);
  EXPECT_EQ(RunningOf(*F().Circle1), 6u);
  Tick(2.0);
  EXPECT_EQ(Circle(), kCircleRest);
}

TEST_F(AnimationHoverTest, LeavingTheWindowCountsAsLeavingTheShape) {
  MoveTo(kOnRectangle2);
  Tick(1.0);
  F().MouseLeave();
  EXPECT_EQ(F().Hovered(), nullptr);
  EXPECT_EQ(RunningOf(*F().Rectangle2), 5u);
  Tick(1.0);
  EXPECT_EQ(Rectangle2(), kRectangleDimmed);
}

TEST_F(AnimationHoverTest, MovesAcrossTheEdgeOfTheShrinkingCircleFlipItsLook) {
  // Inside the grown outline and the three-quarter grown one, outside the resting one, and over
  // no other shape.
  constexpr ui::TPointF kRim{150, 250};
  // The pointer alone flips the look here, without a tick. At 0.5 s into the leave the scale is
  // 1.75 and kRim is inside; entering completes the leave, so the circle snaps to rest size and
  // the pointer is outside it again. The next move therefore leaves, which snaps it to full size,
  // and the one after enters.
  MoveTo(kOnCircle);
  Tick(2.0);
  MoveTo(kOnBackground);
  Tick(0.5);
  MoveTo(kRim);
  EXPECT_EQ(F().Hovered(), F().Circle1);
  EXPECT_EQ(Circle(), kCircleRest);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    MoveTo({kRim.X + float(i % 2), kRim.Y});
    const bool entered = i % 2 == 1;
    EXPECT_EQ(F().Hovered() == F().Circle1, entered);
    EXPECT_EQ(Circle(), entered ? kCircleRest : kCircleGrown);
  }
}

TEST_F(AnimationHoverTest, DestroyingTheFormWhileAMovementRunsLeavesNothingBehind) {
  MoveTo(kOnCircle);
  MoveTo(kOnRectangle2);
  Tick(0.5);
  // Both shapes have running animations at this point. The tick and the posted calls after the
  // form is gone must find nothing of it to work on.
  form_.reset();
  EXPECT_FALSE(TimerTicking());
  EXPECT_EQ(TimerCount(), 0u);
  Tick(0.5);
  ui::RunPostedCalls();
}

TEST_F(AnimationHoverTest, ReleasesQueuedBeforeTheFormWentFindNothing) {
  MoveTo(kOnCircle);
  Tick(2.0);
  // Makes sure that releases really are queued; otherwise destroying the form first would prove
  // nothing.
  ASSERT_GT(ui::PendingPostedCalls(), 0u);
  form_.reset();
  ui::RunPostedCalls();
  EXPECT_EQ(ui::PendingPostedCalls(), 0u);
}

TEST_F(AnimationHoverTest, ReleasesRunThroughTheApplicationsMessageLoop) {
  MoveTo(kOnCircle);
  Tick(2.0);
  // With no message pending, one pass of the loop is an idle pass: it runs the queued releases.
  ui::Application->HandleMessage();
  EXPECT_EQ(AnimationsOf(*F().Circle1), 0u);
}

}  // namespace
