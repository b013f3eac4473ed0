// TAnimator: requests, stopping earlier animations of the same path, release after the end, and
// requests with bad paths or values that must neither crash nor pile up.

#include <limits>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "ui/animation/Animator.h"
#include "ui/animation/ColorAnimation.h"
#include "ui/animation/FloatAnimation.h"

namespace {

using ui::TAnimator;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The tests share one pattern: a request or a hand-made animation is put on a shape of the form,
// Tick moves the clock, and ui::RunPostedCalls carries out the releases that were only posted.
// Child counts fall to zero only after that last call, so its place in a test matters.
class AnimationAnimatorTest : public animtest::Form1Test {
 protected:
  // Returns the first animation among the direct children whose path equals the given text
  // exactly, case included, or null if there is none. The target still owns the result, so the
  // pointer must not be used once the animation has been released.
  ui::TAnimation* FindAnimation(ui::TComponent& target, std::string_view path) {
    for (std::size_t i = 0; i < target.ChildCount(); ++i)
      if (auto* a = dynamic_cast<ui::TAnimation*>(target.Child(i)); a && a->PropertyName() == path)
        return a;
    return nullptr;
  }
};

TEST_F(AnimationAnimatorTest, ARequestSetsUpAndStartsAnAnimationFromTheCurrentValue) {
  ui::TCircle& circle = *F().Circle1;
  circle.SetOpacity(0.25f);
  // No start value is passed: the request reads the 0.25 set above, which is why StartValue is
  // expected to be 0.25 with StartFromCurrent on.
  TAnimator::AnimateFloat(&circle, "OPACITY", 0.75f, 0.5f, ui::TAnimationType::Out,
                          ui::TInterpolationType::Cubic);
  auto* a = dynamic_cast<ui::TFloatAnimation*>(FindAnimation(circle, "OPACITY"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Parent(), &circle);
  EXPECT_TRUE(a->Running());
  EXPECT_TRUE(a->StartFromCurrent());
  EXPECT_EQ(a->StartValue(), 0.25f);
  EXPECT_EQ(a->StopValue(), 0.75f);
  EXPECT_EQ(a->Duration(), 0.5f);
  EXPECT_EQ(a->AnimationType(), ui::TAnimationType::Out);
  EXPECT_EQ(a->Interpolation(), ui::TInterpolationType::Cubic);
  EXPECT_FALSE(a->Inverse());
  // Starting from the current value leaves the property as it was; it moves only with the first
  // tick.
  EXPECT_EQ(circle.Opacity(), 0.25f);

  TAnimator::AnimateColor(&circle, "Stroke.Color", 0xFF112233, 0.5f);
  auto* c = dynamic_cast<ui::TColorAnimation*>(FindAnimation(circle, "Stroke.Color"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->StartValue(), 0xFF000000u);
  EXPECT_EQ(c->StopValue(), 0xFF112233u);
  // Both requests last 0.5 s, so this one tick ends them together. Only end values are compared,
  // which keeps the cubic curve out of the result.
  Tick(0.5);
  EXPECT_EQ(circle.Opacity(), 0.75f);
  EXPECT_EQ(circle.Stroke().Color(), 0xFF112233u);
}

TEST_F(AnimationAnimatorTest, StopPropertyAnimationMatchesThePathTextOnThisTargetOnly) {
  ui::TCircle& circle = *F().Circle1;
  ui::TRectangle& other = *F().Rectangle2;
  struct Row {
    const char* requested;
    const char* stopped;
    bool stops;
  };
  // Letter case is ignored, but otherwise the text must match: a leading space, or a longer path
  // that reaches the same property, stops nothing.
  const Row rows[] = {
      {"scale.x", "scale.x", true},
      {"scale.x", "SCALE.X", true},
      {"Opacity", "opacity", true},
      {"scale.x", "scale.y", false},
      {"Opacity", "Elsewhere.Opacity", false},  // reaches the same property, written otherwise
      {"Opacity", " Opacity", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.requested << " / " << r.stopped);
    TAnimator::AnimateFloat(&circle, r.requested, 0.5f, 2.0f);
    TAnimator::AnimateFloat(&other, r.requested, 0.5f, 2.0f);
    TAnimator::StopPropertyAnimation(&circle, r.stopped);
    EXPECT_EQ(RunningOf(circle), r.stops ? 0u : 1u);
    EXPECT_EQ(RunningOf(other), 1u) << "another target is never touched";
    // Stopping with the requested text ends whatever the row left running on either shape. The
    // release is posted, so the calls must run before the counts can be zero; a leftover would
    // spoil the next row's counts, hence the ASSERT.
    TAnimator::StopPropertyAnimation(&circle, r.requested);
    TAnimator::StopPropertyAnimation(&other, r.requested);
    ui::RunPostedCalls();
    ASSERT_EQ(AnimationsOf(circle), 0u);
    ASSERT_EQ(AnimationsOf(other), 0u);
  }
}

TEST_F(AnimationAnimatorTest, StopPropertyAnimationToleratesChildrenRemovedByOnFinish) {
  ui::TCircle& circle = *F().Circle1;
  std::vector<ui::TFloatAnimation*> made;
  for (int i = 0; i < 3; ++i) {
    // These are added by hand and not through TAnimator, so the test controls their order as
    // children and can keep pointers to them.
    auto* a = circle.AddChild(std::make_unique<ui::TFloatAnimation>());
    a->SetPropertyName("opacity");
    a->SetStopValue(0.5f);
    a->Start();
    made.push_back(a);
  }
  int finished = 0;
  // The last child is stopped first; its handler destroys the first one, not yet visited.
  made[2]->OnFinish = [&](ui::TObject*) {
    ++finished;
    circle.RemoveChild(made[0]).reset();
  };
  made[1]->OnFinish = [&](ui::TObject*) { ++finished; };
  // An animation that has ended is passed over.
  made[1]->Stop();
  TAnimator::StopPropertyAnimation(&circle, "opacity");
  // One end comes from the explicit Stop of made[1] and one from made[2]. If the ended made[1]
  // were stopped again the count would be 3. Two children remain because the handler destroyed
  // made[0].
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(AnimationsOf(circle), 2u);
  EXPECT_EQ(RunningOf(circle), 0u);
}

TEST_F(AnimationAnimatorTest, AnimationsThatTheFormDescribesAreNeverReleased) {
  // Moving onto the rectangle and off again, with two seconds after each move, gives both of its
  // animations time to run. The posted calls then run, so a wrongly posted release would show up
  // as a missing child.
  MoveTo(kOnRectangle1);
  Tick(2.0);
  MoveTo(kOnBackground);
  Tick(2.0);
  ui::RunPostedCalls();
  ASSERT_NE(F().aniRotationOnMouseOver, nullptr);
  EXPECT_EQ(AnimationsOf(*F().Rectangle1), 2u);
  EXPECT_EQ(F().aniRotationOnMouseOver->Parent(), F().Rectangle1);
  EXPECT_EQ(F().aniRotationOnMouseLeave->Parent(), F().Rectangle1);
}

TEST_F(AnimationAnimatorTest, InertRequestsAreReleasedAndNeverKeepTheTimerTicking) {
  ui::TCircle& circle = *F().Circle1;
  struct Row {
    const char* name;
    const char* path;
    bool hidden;
  };
  const Row rows[] = {
      {"unknown property", "nothing", false},
      {"unknown object", "nothing.at.all", false},
      {"empty path", "", false},
      {"invisible target", "opacity", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Set in every row, so the shape is hidden for the last one only.
    circle.SetVisible(!r.hidden);
    // Each row makes 100 requests, 50 of each kind, so that any which stayed behind would pile up
    // visibly in the child count.
    for (int i = 0; i < 50; ++i) {
      TAnimator::AnimateFloat(&circle, r.path, 0.5f, 1.0f);
      TAnimator::AnimateColor(&circle, r.path, 0xFF00FF00, 1.0f);
    }
    // Checked before the posted calls run: even while unreleased, these requests must not hold the
    // timer.
    EXPECT_FALSE(TimerTicking());
    EXPECT_EQ(circle.Opacity(), 1.0f);
    ui::RunPostedCalls();
    EXPECT_EQ(AnimationsOf(circle), 0u);
  }
  // A null target is ignored.
  TAnimator::AnimateFloat(nullptr, "opacity", 0.5f);
  TAnimator::StopPropertyAnimation(nullptr, "opacity");
}

TEST_F(AnimationAnimatorTest, RequestsThatCannotTakeTimeEndAtOnceAndAreReleased) {
  ui::TCircle& circle = *F().Circle1;
  struct Row {
    const char* name;
    float duration;
  };
  const Row rows[] = {{"zero", 0}, {"tiny", 1e-4f}, {"not a number", kNaN}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The end value is written inside the call itself, so it is checked without any tick. This
    // holds for a duration of 0, of 0.0001 s and for one that is not a number.
    TAnimator::AnimateFloat(&circle, "opacity", 0.5f, r.duration);
    EXPECT_EQ(circle.Opacity(), 0.5f);
    TAnimator::AnimateColor(&circle, "fill.color", 0xFF00FF00, r.duration);
    EXPECT_EQ(circle.Fill().Color(), 0xFF00FF00u);
    EXPECT_FALSE(TimerTicking());
    ui::RunPostedCalls();
    EXPECT_EQ(AnimationsOf(circle), 0u);
    // Opacity goes back to 1 so that the next row's write of 0.5 can be seen.
    circle.SetOpacity(1);
  }
}

TEST_F(AnimationAnimatorTest, ValuesThatAreNotNumbersNeverCrash) {
  ui::TCircle& circle = *F().Circle1;
  ui::TRectangle& turned = *F().Rectangle1;
  TAnimator::AnimateFloat(&circle, "opacity", kNaN, 1.0f);
  TAnimator::AnimateFloat(&circle, "scale.x", kInf, 1.0f);
  TAnimator::AnimateFloat(&circle, "stroke.thickness", -kInf, 1.0f);
  TAnimator::AnimateFloat(&turned, "RotationAngle", kNaN, 1.0f);
  TAnimator::AnimateColor(&circle, "fill.color", 0xFF00FF00, kInf);
  TAnimator::AnimateFloat(&circle, "scale.y", 3.0f, -kInf);
  // This stops halfway through the one-second runs, so the first paint meets values in mid-run;
  // the second tick reaches their end, and pointer moves and another paint follow.
  Tick(0.5);
  Platform().WindowOf(F())->Paint();
  Tick(0.5);
  MoveTo(kOnCircle);
  MoveTo(kOnRectangle1);
  Platform().WindowOf(F())->Paint();
  EXPECT_EQ(circle.Opacity(), 0.0f) << "the setter takes a value that is not a number as 0";
  EXPECT_EQ(circle.Stroke().Thickness(), 0.0f);
  // The colour animation of infinite duration never ends on its own; a stop ends it.
  TAnimator::StopPropertyAnimation(&circle, "fill.color");
  // The stop ends the run without bringing the requested 0xFF00FF00: with an infinite duration the
  // fill is expected to be 0xFF0000FF.
  EXPECT_EQ(circle.Fill().Color(), 0xFF0000FFu);
  ui::RunPostedCalls();
}

}  // namespace
