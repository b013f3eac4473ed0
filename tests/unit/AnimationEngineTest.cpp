// The property-animation engine on a form built in code: runs forward and backward, stops,
// starts that cannot take time, inert starts, property paths, the animation timer, and the
// settings beyond the program's own use (Delay, Loop, AutoReverse, Enabled, easing).

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "ui/animation/ColorAnimation.h"
#include "ui/animation/FloatAnimation.h"
#include "ui/animation/PropertyPath.h"
#include "ui/scene/Form.h"
#include "ui/scene/Shape.h"

namespace ui {
namespace {

// Used as a duration in the table of instant runs. Comparisons with it are false in either
// direction, so its row pins that such a run ends at once instead of lasting for ever.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Gives each test a shown 640 x 480 form with a rectangle in it and a circle in the rectangle.
// Tests hang animations on the rectangle, move the clock with Tick and read back properties,
// played time and the timer's state. The form owns the shapes and the shapes own their animations,
// so the plain pointers and references used here end with their owners.
class AnimationEngineTest : public animtest::ProcessTest {
 protected:
  // The tree is built first and then told that it is loaded and shown, so that a test's Start
  // meets a visible target inside a form; without either the start would be instant or inert, as
  // later tests show.
  void SetUp() override {
    ProcessTest::SetUp();
    form_ = std::make_unique<TForm>();
    form_->CreateWindow();
    form_->SetClientWidth(640);
    form_->SetClientHeight(480);
    box_ = form_->AddChild(std::make_unique<TRectangle>());
    box_->SetName("Box");
    box_->SetBounds(10, 10, 100, 50);
    knob_ = box_->AddChild(std::make_unique<TCircle>());
    knob_->SetName("Knob");
    knob_->SetBounds(5, 5, 20, 20);
    form_->Loaded();
    form_->Show();
  }

  // Makes an animation owned by `target`, with its finish event wired to the shared counter. The
  // reference holds until the animation is taken out with RemoveChild and the returned owner is
  // dropped. Start and stop values keep their defaults unless the test sets them.
  template <class A = TFloatAnimation>
  A& Add(TComponent& target, std::string_view path, float duration = 2.0f) {
    A* a = target.AddChild(std::make_unique<A>());
    a->SetPropertyName(path);
    a->SetDuration(duration);
    a->OnFinish = [this](TObject*) { ++finished_; };
    return *a;
  }
  // With the defaults the box turns 45 degrees a second. Tests mostly tick in binary fractions of
  // a second, which give exact floats, and can therefore compare with EXPECT_EQ.
  TFloatAnimation& Turn(float start = 0, float stop = 90, float duration = 2.0f) {
    TFloatAnimation& a = Add(*box_, "RotationAngle", duration);
    a.SetStartValue(start);
    a.SetStopValue(stop);
    return a;
  }

  // Declared in the derived class, so it is destroyed before the inherited process_. The one test
  // that needs the opposite order uses a form of its own.
  std::unique_ptr<TForm> form_;
  TRectangle* box_ = nullptr;
  TCircle* knob_ = nullptr;
  // Counts the finishes of all animations made by Add, not of one; tests that loop over rows set
  // it back to zero for each row.
  int finished_ = 0;
};

// Checks that played time adds up whatever the tick sizes, that the value follows it, and that a
// late tick is cut off at the duration instead of overshooting.
TEST_F(AnimationEngineTest, ForwardRunFollowsPlayedTimeAndEndsExactly) {
  struct Slice {
    double seconds;
    float time, angle;
    bool running;
  };
  struct Row {
    const char* name;
    std::vector<Slice> slices;
  };
  // The angle is 45 times the played seconds: 0.25 s gives 11.25, and 1.5 s more gives 1.75 s and
  // 78.75. In the late row 2.5 s are cut to 2, so the angle is 90 and not 112.5.
  const Row rows[] = {
      {"even", {{0.5, 0.5f, 22.5f, true}, {0.5, 1.0f, 45, true}, {1.0, 2.0f, 90, false}}},
      {"uneven slices that add up",
       {{0.25, 0.25f, 11.25f, true}, {1.5, 1.75f, 78.75f, true}, {0.25, 2.0f, 90, false}}},
      {"one late tick past the end", {{2.5, 2.0f, 90, false}}},
      {"nothing before the first tick", {{0.0, 0.0f, 0, true}, {2.0, 2.0f, 90, false}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    box_->SetRotationAngle(0);
    finished_ = 0;
    TFloatAnimation& a = Turn();
    a.Start();
    ASSERT_TRUE(a.Running());
    EXPECT_EQ(box_->RotationAngle(), 0);
    for (const Slice& s : row.slices) {
      SCOPED_TRACE(::testing::Message() << "after " << s.seconds);
      Tick(s.seconds);
      EXPECT_EQ(a.CurrentTime(), s.time);
      EXPECT_EQ(box_->RotationAngle(), s.angle);
      EXPECT_EQ(a.Running(), s.running);
    }
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(TimerTicking());
    // RemoveChild hands back the owner, which is dropped here, so the animation is destroyed and
    // `a` must not be used after this. Without it the rows' animations would pile up on the box.
    box_->RemoveChild(&a);
  }
}

// An inverse run counts CurrentTime down from the duration to zero, while the value is still
// worked out from start to stop. At 1.5 s of 2 it is 90 + (0 - 90) * 0.75 = 22.5.
TEST_F(AnimationEngineTest, InverseRunGoesFromStopValueToStartValue) {
  TFloatAnimation& a = Turn(90, 0);
  a.SetInverse(true);
  // Neither end of the run, so the write made by Start itself can be seen.
  box_->SetRotationAngle(33);
  a.Start();
  EXPECT_EQ(a.CurrentTime(), 2.0f);
  EXPECT_EQ(box_->RotationAngle(), 0) << "the first value is written at once";
  Tick(0.5);
  EXPECT_EQ(a.CurrentTime(), 1.5f);
  EXPECT_EQ(box_->RotationAngle(), 22.5f);
  Tick(1.0);
  EXPECT_EQ(box_->RotationAngle(), 67.5f);
  // Makes 2.25 s in all, a quarter second too much: the time stops at zero and the angle at
  // exactly 90.
  Tick(0.75);
  EXPECT_EQ(a.CurrentTime(), 0.0f);
  EXPECT_EQ(box_->RotationAngle(), 90.0f);
  EXPECT_FALSE(a.Running());
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(a.Inverse());
}

// Stop finishes the run in its own direction, at the stop value forward and at the start value
// when inverse; StopAtCurrent leaves value and time where they are. Both report one finish.
TEST_F(AnimationEngineTest, StopJumpsToTheEndOfTheRunAndStopAtCurrentStaysPut) {
  struct Row {
    bool inverse, atCurrent;
    float expectedAngle, expectedTime;
  };
  // From 10 to 90 in 2 s is 40 degrees a second. After half a second a forward run is at 10 + 20 =
  // 30, and an inverse one, with 1.5 s on its clock, at 10 + 60 = 70.
  const Row rows[] = {
      {false, false, 90, 2},
      {true, false, 10, 0},
      {false, true, 30, 0.5f},
      {true, true, 70, 1.5f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "inverse " << r.inverse << " at current " << r.atCurrent);
    finished_ = 0;
    TFloatAnimation& a = Turn(10, 90);
    a.SetInverse(r.inverse);
    a.Start();
    Tick(0.5);
    if (r.atCurrent)
      a.StopAtCurrent();
    else
      a.Stop();
    EXPECT_FALSE(a.Running());
    EXPECT_EQ(box_->RotationAngle(), r.expectedAngle);
    EXPECT_EQ(a.CurrentTime(), r.expectedTime);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(TimerTicking());
    // Stopping what does not run does nothing at all.
    box_->SetRotationAngle(5);
    // If an idle Stop still wrote the end value, the 5 would be lost; if it still reported, the
    // counter would reach 2.
    a.Stop();
    a.StopAtCurrent();
    EXPECT_EQ(box_->RotationAngle(), 5);
    EXPECT_EQ(finished_, 1);
    box_->RemoveChild(&a);
  }
}

// A duration below a millisecond in size, or a target that belongs to no form, leaves nothing to
// play: Start writes the end of the run, reports the finish and returns without touching the
// timer.
TEST_F(AnimationEngineTest, RunsThatCannotTakeTimeWriteTheirEndAtOnce) {
  struct Row {
    const char* name;
    float duration;
    bool inverse, detachedTarget;
    float expected;
  };
  const Row rows[] = {
      {"zero", 0, false, false, 90},
      {"below a millisecond", 0.0009f, false, false, 90},
      {"negative below a millisecond", -0.0009f, false, false, 90},
      {"not a number", kNaN, false, false, 90},
      {"zero, inverse", 0, true, false, 10},
      {"target outside any form", 2.0f, false, true, 90},
      {"target outside any form, inverse", 2.0f, true, true, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Belongs to no form. It lives for one row, and the animation is taken off it before it goes.
    TRectangle loose;
    TRectangle& target = r.detachedTarget ? loose : *box_;
    target.SetRotationAngle(45);
    finished_ = 0;
    TFloatAnimation& a = Add(target, "RotationAngle", r.duration);
    a.SetStartValue(10);
    a.SetStopValue(90);
    a.SetStartFromCurrent(true);  // no start value is read on this path
    a.SetInverse(r.inverse);
    a.Start();
    EXPECT_EQ(target.RotationAngle(), r.expected);
    // Had the start value been taken from the target it would be 45 now. An inverse row ends on
    // this value, so replacing it would also spoil the expected 10.
    EXPECT_EQ(a.StartValue(), 10);
    EXPECT_FALSE(a.Running());
    EXPECT_EQ(finished_, 1);
    // The count adds up over the rows, so zero here also covers the rows before.
    EXPECT_EQ(Platform().TimerStarts(), 0);
    target.RemoveChild(&a);
  }
}

// Unlike an instant run, a start without a resolvable property or with a hidden target does
// nothing: no write, no finish event, no timer. The paths cover an empty text, unknown names, a
// trailing dot and a step into a property that holds no object.
TEST_F(AnimationEngineTest, InertStartsWriteNothingAndReportNothing) {
  struct Row {
    const char* path;
    bool hidden;
  };
  const Row rows[] = {{"", false},          {"Nope", false},
                      {"Stroke.", false},   {"Stroke.Nope", false},
                      {"Opacity.X", false}, {"RotationAngle", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "\"" << r.path << "\" hidden " << r.hidden);
    // Set in each row, since the box is shared; only the last row hides it, and there the path is
    // good, so the hiding alone makes the start inert.
    box_->SetVisible(!r.hidden);
    box_->SetRotationAngle(7);
    finished_ = 0;
    TFloatAnimation& a = Add(*box_, r.path);
    a.SetStopValue(90);
    a.Start();
    EXPECT_FALSE(a.Running());
    EXPECT_EQ(finished_, 0);
    EXPECT_EQ(box_->RotationAngle(), 7);
    EXPECT_FALSE(TimerTicking());
    box_->RemoveChild(&a);
  }
}

// Names match without regard to case, and the result carries the property's declared spelling:
// "scale.x" yields "X". Objects are compared by address, which tells the box's Opacity from the
// knob's.
TEST_F(AnimationEngineTest, PathsResolveThroughObjectsAndNamedChildren) {
  struct Row {
    const char* path;
    TObject* object;
    const char* property;  // null: does not resolve
  };
  // A first part that names no object property does not fail by itself: "Elsewhere.Opacity" falls
  // back to the box's own Opacity. The last part must exist, though, so "Knob.Nope" resolves to
  // nothing.
  const Row rows[] = {
      {"scale.x", &box_->Scale(), "X"},
      {"Stroke.Color", &box_->Stroke(), "Color"},
      {"stroke.thickness", &box_->Stroke(), "Thickness"},
      {"fill.color", &box_->Fill(), "Color"},
      {"XRadius", box_, "XRadius"},
      {"Fill.Gradient.StartPosition.X", &box_->Fill().Gradient().StartPosition(), "X"},
      {"Knob.Opacity", knob_, "Opacity"},
      {"KNOB.opacity", knob_, "Opacity"},
      // The child rule takes only a plain property name: here "Knob" is passed over.
      {"Knob.Stroke.Thickness", &box_->Stroke(), "Thickness"},
      {"Elsewhere.Opacity", box_, "Opacity"},
      {"Size", box_, "Size"},  // the kind is not examined
      {"", nullptr, nullptr},
      {"Nope", nullptr, nullptr},
      {"Stroke.", nullptr, nullptr},
      {"Knob.Nope", nullptr, nullptr},
      {"Opacity.X", nullptr, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    std::optional<TPropertyTarget> resolved = ResolvePropertyPath(*box_, r.path);
    if (!r.property) {
      EXPECT_FALSE(resolved.has_value());
      continue;
    }
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(resolved->Object(), r.object);
    EXPECT_EQ(resolved->property->name, r.property);
  }
}

// The path resolves, so this is not an inert start: the animation joins the timer, runs its second
// and reports its finish, but it neither reads nor writes a property whose kind does not fit.
TEST_F(AnimationEngineTest, APropertyOfTheWrongKindRunsItsDurationAndWritesNothing) {
  TFloatAnimation& floatOnColour = Add(*box_, "Fill.Color", 1.0f);
  floatOnColour.SetStartFromCurrent(true);
  floatOnColour.SetStartValue(3);
  // Far from any sensible value, so that a stray write would show in the fill colour.
  floatOnColour.SetStopValue(1e9f);
  TColorAnimation& colourOnFloat = Add<TColorAnimation>(*box_, "Opacity", 1.0f);
  colourOnFloat.SetStartFromCurrent(true);
  colourOnFloat.SetStopValue(0);
  TFloatAnimation& floatOnObject = Add(*box_, "Stroke", 1.0f);
  floatOnObject.SetStopValue(5);
  const TAlphaColor fill = box_->Fill().Color();
  box_->SetOpacity(0.25f);
  for (TAnimation* a :
       {static_cast<TAnimation*>(&floatOnColour), static_cast<TAnimation*>(&colourOnFloat),
        static_cast<TAnimation*>(&floatOnObject)})
    a->Start();
  // StartFromCurrent is on for both, yet the start values stay as they were: the 3 set above, and
  // for the colour animation the White it had from the beginning.
  EXPECT_EQ(floatOnColour.StartValue(), 3) << "a float animation reads only float properties";
  EXPECT_EQ(colourOnFloat.StartValue(), TAlphaColors::White);
  EXPECT_EQ(TimerCount(), 3u);
  Tick(0.5);
  EXPECT_EQ(RunningOf(*box_), 3u);
  Tick(0.5);
  EXPECT_EQ(RunningOf(*box_), 0u);
  EXPECT_EQ(finished_, 3);
  EXPECT_EQ(box_->Fill().Color(), fill);
  EXPECT_EQ(box_->Opacity(), 0.25f);
}

// Each colour channel moves on its own. Halfway, green is between 0 and 255 at 127.5 and comes out
// as 7F, while blue and alpha have equal ends and stay put.
TEST_F(AnimationEngineTest, ColourAnimationReadsAndWritesOrdinalProperties) {
  box_->Fill().SetColor(0xFF0000FF);
  TColorAnimation& a = Add<TColorAnimation>(*box_, "fill.color", 2.0f);
  a.SetStartFromCurrent(true);
  a.SetStopValue(0xFF00FFFF);
  a.Start();
  EXPECT_EQ(a.StartValue(), 0xFF0000FFu);
  Tick(1.0);
  EXPECT_EQ(box_->Fill().Color(), 0xFF007FFFu);
  Tick(1.0);
  EXPECT_EQ(box_->Fill().Color(), 0xFF00FFFFu);
}

TEST_F(AnimationEngineTest, WritesGoThroughTheSetterAndMarkTheShape) {
  TFloatAnimation& a = Turn();
  a.Start();
  // Empties the list, so that what is read after the tick comes from the tick's write and not from
  // set-up or Start.
  form_->TakeDirtyRects();
  Tick(1.0);
  ASSERT_TRUE(form_->NeedsPaint());
  // The turned box reaches above and below its resting rectangle: both the old and the new
  // area were marked.
  TRectF marked;
  for (const TRectF& r : form_->TakeDirtyRects()) marked = marked.Union(r);
  EXPECT_EQ(box_->RotationAngle(), 45);
  // Turned by 45 degrees about its middle (60, 35), the 100 x 50 box reaches (50 + 25) * 0.707,
  // about 53, each way: down to about 88 and right to about 113, beyond its resting edges at 60
  // and 110.
  EXPECT_LE(marked.Top, 9.0f);
  EXPECT_GE(marked.Right, 111.0f);
  EXPECT_GE(marked.Bottom, 88.0f);
}

// The value found at Start overwrites the stored start value, so halfway is (30 + 90) / 2 = 60;
// from the stored 0 it would have been 45.
TEST_F(AnimationEngineTest, StartFromCurrentReplacesTheStartValue) {
  box_->SetRotationAngle(30);
  TFloatAnimation& a = Turn(0, 90);
  a.SetStartFromCurrent(true);
  a.Start();
  EXPECT_EQ(a.StartValue(), 30);
  EXPECT_EQ(box_->RotationAngle(), 30);
  Tick(1.0);
  EXPECT_EQ(box_->RotationAngle(), 60);
}

// A second Start drops the first run without a finish event and keeps one place in the timer. With
// StartFromCurrent it reads the angle reached so far, 45, and then takes the full 2 s again.
TEST_F(AnimationEngineTest, StartWhileRunningStartsOver) {
  TFloatAnimation& a = Turn(0, 90);
  a.SetStartFromCurrent(true);
  a.Start();
  Tick(1.0);
  a.Start();
  EXPECT_TRUE(a.Running());
  EXPECT_EQ(a.CurrentTime(), 0);
  EXPECT_EQ(a.StartValue(), 45);
  EXPECT_EQ(finished_, 0);
  EXPECT_EQ(TimerCount(), 1u);
  Tick(2.0);
  EXPECT_EQ(box_->RotationAngle(), 90);
  EXPECT_EQ(finished_, 1);
}

// Hiding the target does not stop the run by itself; the next tick notices it and ends the run as
// Stop does, at 90, not at the roughly 23 degrees reached.
TEST_F(AnimationEngineTest, TargetThatBecomesInvisibleStopsAtTheNextTick) {
  TFloatAnimation& a = Turn();
  a.Start();
  Tick(0.5);
  box_->SetVisible(false);
  EXPECT_TRUE(a.Running());
  Tick(0.01);
  EXPECT_FALSE(a.Running());
  EXPECT_EQ(box_->RotationAngle(), 90);
  EXPECT_EQ(finished_, 1);
  EXPECT_FALSE(TimerTicking());
}

// One platform timer serves all running animations: the first start turns it on, and it goes off
// when the last run ends. Here `a` ends after one second and `b` keeps it going for another.
TEST_F(AnimationEngineTest, TimerTicksExactlyWhileAnimationsRun) {
  EXPECT_FALSE(TimerTicking()) << "idle before the first start";
  TFloatAnimation& a = Turn(0, 90, 1.0f);
  TFloatAnimation& b = Add(*box_, "Opacity", 2.0f);
  a.Start();
  ASSERT_TRUE(TimerTicking());
  EXPECT_EQ(Platform().TimerPeriodMs(), 10);
  b.Start();
  EXPECT_EQ(Platform().TimerStarts(), 1) << "already ticking";
  Tick(1.0);
  EXPECT_TRUE(TimerTicking());
  Tick(1.0);
  EXPECT_FALSE(TimerTicking());
  EXPECT_EQ(TimerCount(), 0u);

  // A long idle pause is not played time: the first step after it counts from the new start.
  Platform().SetNow(Platform().Now() + 100.0);
  a.Start();
  EXPECT_EQ(Platform().TimerStarts(), 2);
  Tick(0.25);
  // Had the 100 s pause counted, the one-second run would already be over, with its time at 1.
  EXPECT_EQ(a.CurrentTime(), 0.25f);
}

TEST_F(AnimationEngineTest, StepsWithoutPositiveElapsedTimeChangeNothing) {
  TFloatAnimation& a = Turn();
  a.Start();
  Tick(0.5);
  Tick(0.0);
  EXPECT_EQ(a.CurrentTime(), 0.5f);
  // A clock that goes back: nothing played, and the next step counts from the earlier time.
  Platform().SetNow(Platform().Now() - 1.0);
  Platform().Tick();
  EXPECT_EQ(a.CurrentTime(), 0.5f);
  // The clock is still behind its highest point here. Measured from that point the step would be
  // negative and play nothing; measured from the last tick it plays 0.25 s.
  Tick(0.25);
  EXPECT_EQ(a.CurrentTime(), 0.75f);
}

// Started in the order b, a, c, they are visited as c, a, b. Starting `a` again while it runs
// resets its time but does not make it the newest.
TEST_F(AnimationEngineTest, EveryAnimationGetsTheSameStepNewestFirst) {
  std::vector<std::string> order;
  std::vector<TFloatAnimation*> all;
  for (const char* name : {"a", "b", "c"}) {
    TFloatAnimation& x = Add(*box_, "XRadius");
    x.SetName(name);
    x.OnProcess = [&order, name](TObject*) { order.push_back(name); };
    all.push_back(&x);
  }
  all[1]->Start();
  all[0]->Start();
  all[2]->Start();
  all[0]->Start();  // starts over, keeping its place
  Tick(0.125);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
  for (TFloatAnimation* x : all) EXPECT_EQ(x->CurrentTime(), 0.125f);
}

// Follows the visiting order while animations stop, return and are destroyed between ticks. The
// 100 s duration keeps runs from ending by themselves, so each change of membership is the test's
// own.
TEST_F(AnimationEngineTest, StopsAndRestartsBetweenStepsKeepTheOrderOfTheRest) {
  std::vector<int> order;
  std::vector<TFloatAnimation*> all;
  for (int i = 0; i < 8; ++i) {
    TFloatAnimation& x = Add(*box_, "XRadius", 100);
    x.OnProcess = [&order, i](TObject*) { order.push_back(i); };
    x.Start();
    all.push_back(&x);
  }
  // Fewer than half leave first, then most of the rest: the gaps are closed at some point in
  // between, and a restart joins as the newest.
  for (int i : {1, 4, 6}) all[std::size_t(i)]->StopAtCurrent();
  // Number 4 had left, so unlike a restart of a running animation this gives it a new place in
  // front: 4, then 7, 5, 3, 2, 0.
  all[4]->Start();
  Tick(0.25);
  EXPECT_EQ(order, (std::vector<int>{4, 7, 5, 3, 2, 0}));
  for (int i : {0, 2, 3, 7}) all[std::size_t(i)]->StopAtCurrent();
  EXPECT_EQ(TimerCount(), 2u);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(TAnimationTimer::Instance().Contains(all[std::size_t(i)]), i == 4 || i == 5) << i;
  all[0]->Start();
  order.clear();
  Tick(0.25);
  EXPECT_EQ(order, (std::vector<int>{0, 4, 5}));
  // Destroyed while running, from the middle of the order; 0 and 5 must keep their places around
  // it.
  box_->RemoveChild(all[4]).reset();
  order.clear();
  Tick(0.25);
  EXPECT_EQ(order, (std::vector<int>{0, 5}));
  EXPECT_EQ(TimerCount(), 2u);
}

// A step must stand changes to its own list: an animation destroyed before its turn is not
// visited, and one that starts meanwhile gets none of this step's time.
TEST_F(AnimationEngineTest, AnimationsMayLeaveOrJoinDuringAStep) {
  TFloatAnimation& oldest = Add(*box_, "XRadius");
  TFloatAnimation& middle = Add(*box_, "YRadius");
  TFloatAnimation& newest = Add(*box_, "Opacity");
  TFloatAnimation& joiner = Add(*box_, "RotationAngle");
  bool done = false;
  // The newest goes first: it destroys the oldest (not yet visited) and starts another one,
  // which must wait for the next step.
  newest.OnProcess = [&](TObject*) {
    // The handler runs again in the second step, when `oldest` no longer refers to a living
    // animation.
    if (done) return;
    done = true;
    box_->RemoveChild(&oldest).reset();
    joiner.Start();
  };
  int middleSteps = 0;
  middle.OnProcess = [&](TObject*) { ++middleSteps; };
  oldest.Start();
  middle.Start();
  newest.Start();
  Tick(0.5);
  EXPECT_EQ(middleSteps, 1);
  EXPECT_EQ(joiner.CurrentTime(), 0.0f);
  // Middle, newest and joiner: one has left and one has joined.
  EXPECT_EQ(TimerCount(), 3u);
  Tick(0.5);
  EXPECT_EQ(joiner.CurrentTime(), 0.5f);
  EXPECT_EQ(middle.CurrentTime(), 1.0f);
}

// The short run started last, so it is visited first and leaves the timer before the long one has
// its turn. The long one must still get the whole step: half of its 2 s, which gives a radius of
// 1.
TEST_F(AnimationEngineTest, AnimationThatEndsDuringAStepLeavesTheRestRunning) {
  TFloatAnimation& shortOne = Add(*box_, "XRadius", 0.5f);
  TFloatAnimation& longOne = Add(*box_, "YRadius", 2.0f);
  longOne.SetStopValue(2);
  longOne.Start();
  shortOne.Start();
  Tick(1.0);
  EXPECT_FALSE(shortOne.Running());
  EXPECT_TRUE(longOne.Running());
  EXPECT_EQ(box_->YRadius(), 1.0f);
  EXPECT_EQ(TimerCount(), 1u);
  EXPECT_TRUE(TimerTicking());
}

// Taking a running animation off its target ends it where it stands and counts as a finish,
// whether it is destroyed at once or kept by the caller.
TEST_F(AnimationEngineTest, DestroyedOrDetachedRunningAnimationsLeaveTheTimer) {
  TFloatAnimation& a = Turn();
  TFloatAnimation& b = Add(*box_, "Opacity");
  a.Start();
  b.Start();
  Tick(0.5);
  // Detached from its target, a running animation has nothing left to write to: it ends where it
  // stands.
  box_->RemoveChild(&a).reset();
  EXPECT_EQ(TimerCount(), 1u);
  EXPECT_EQ(finished_, 1);
  const float opacity = box_->Opacity();
  // Keeps the animation alive, so that `b` can still be asked about its state and the later tick
  // can show that nothing is written any more.
  std::unique_ptr<TComponent> detached = box_->RemoveChild(&b);
  EXPECT_FALSE(b.Running());
  EXPECT_EQ(finished_, 2);
  EXPECT_FALSE(TimerTicking());
  Tick(0.5);
  EXPECT_EQ(box_->Opacity(), opacity);
}

// The target property belongs to a child that the animation does not own. Once the child is gone
// the run plays out its remaining half second without writing, and still finishes.
TEST_F(AnimationEngineTest, ChildNamedInThePathMayGoFirst) {
  TFloatAnimation& a = Add(*box_, "Knob.Opacity", 1.0f);
  a.SetStartValue(1);
  a.SetStopValue(0);
  a.Start();
  Tick(0.5);
  EXPECT_EQ(knob_->Opacity(), 0.5f);
  box_->RemoveChild(knob_).reset();
  // The circle was destroyed by the line above, so the fixture's pointer must not keep its
  // address.
  knob_ = nullptr;
  Tick(0.25);
  Tick(0.25);
  EXPECT_FALSE(a.Running());
  EXPECT_EQ(finished_, 1);
}

TEST_F(AnimationEngineTest, NoAnimationDanglesInATimerThatIsGone) {
  // A form without a window, owned by the test rather than the application, outlives the process
  // while one of its animations runs.
  form_.reset();
  auto bare = std::make_unique<TForm>();
  auto* shape = bare->AddChild(std::make_unique<TRectangle>());
  TFloatAnimation& a = Add(*shape, "RotationAngle");
  a.SetStopValue(90);
  a.Start();
  ASSERT_TRUE(a.Running());
  Tick(0.5);
  // Ends the timer under a running animation. The process made next has a timer of its own, and
  // destroying the form must not disturb it or count against it.
  process_.reset();
  EXPECT_EQ(TAnimationTimer::Existing(), nullptr);
  process_.emplace();
  bare.reset();  // the animation goes after its timer
  EXPECT_EQ(TAnimationTimer::Instance().Count(), 0u);
  EXPECT_FALSE(Platform().TimerActive());
}

TEST_F(AnimationEngineTest, DelayHoldsTheFirstValue) {
  box_->SetRotationAngle(30);
  TFloatAnimation& a = Turn(0, 90);
  a.SetStartFromCurrent(true);
  a.SetDelay(0.5f);
  a.Start();
  EXPECT_EQ(box_->RotationAngle(), 30);
  box_->SetRotationAngle(50);
  Tick(0.3);
  EXPECT_EQ(box_->RotationAngle(), 50);
  Tick(0.3);
  EXPECT_EQ(a.StartValue(), 50) << "the start value is read when the delay is over";
  EXPECT_NEAR(a.CurrentTime(), 0.1, 1e-6) << "the tick's time beyond the delay is played";
  Tick(1.0);
  EXPECT_NEAR(box_->RotationAngle(), 72, 1e-4);
  Tick(1.0);
  EXPECT_EQ(box_->RotationAngle(), 90);
  EXPECT_FALSE(a.Running());
}

// Played time is the sum of the ticks less the delay, kept between 0 and 2: 0.7 + 0.3 - 0.5 = 0.5,
// while 0.2 + 0.2 is still within the delay and 3.0 is cut off at 2.
TEST_F(AnimationEngineTest, ALateTickEndingADelayPlaysItsRemainder) {
  struct Row {
    double first, second;
    float played;  // after both ticks
  };
  // Delay 0.5 s, duration 2 s: played time follows real time however the ticks fall.
  for (const Row& row : {Row{0.7, 0.3, 0.5f}, Row{0.5, 0.3, 0.3f}, Row{0.2, 0.2, 0.0f},
                         Row{1.5, 0.0, 1.0f}, Row{3.0, 0.1, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << row.first << " s then " << row.second << " s");
    box_->SetRotationAngle(0);
    TFloatAnimation& a = Turn(0, 90);
    a.SetDelay(0.5f);
    a.Start();
    Tick(row.first);
    if (row.second > 0) Tick(row.second);
    EXPECT_NEAR(a.CurrentTime(), row.played, 1e-6);
    EXPECT_NEAR(box_->RotationAngle(), 45 * row.played, 1e-4);
    EXPECT_EQ(a.Running(), row.played < 2);
    // The animation stays on the box, so it must stop here or it would go on turning the box in
    // the next row.
    a.Stop();
  }
}

// Time beyond the end of one pass carries over into the next, and the end of a pass is not a
// finish: each row reports one finish, from its natural end or from Stop.
TEST_F(AnimationEngineTest, LoopAndAutoReverse) {
  struct Row {
    const char* name;
    bool loop, autoReverse;
    std::vector<std::pair<double, float>> steps;  // seconds, angle after it
    bool runningAtEnd;
    float angleAfterStop;
  };
  // One pass is 10 degrees in 1 s. After 1.25 s the reversed pass is back at 7.5 while a plain
  // loop is at 2.5 again; after 2.25 s auto-reverse alone has ended at 0, and both loops are at
  // 2.5 going forward.
  const Row rows[] = {
      {"auto-reverse", false, true, {{0.5, 5}, {0.75, 7.5f}, {0.5, 2.5f}, {0.5, 0}}, false, 0},
      {"loop", true, false, {{0.5, 5}, {0.75, 2.5f}, {0.5, 7.5f}, {0.5, 2.5f}}, true, 10},
      {"loop with auto-reverse", true, true, {{0.75, 7.5f}, {0.5, 7.5f}, {1.0, 2.5f}}, true, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    finished_ = 0;
    TFloatAnimation& a = Turn(0, 10, 1.0f);
    a.SetLoop(r.loop);
    a.SetAutoReverse(r.autoReverse);
    a.Start();
    for (auto [seconds, angle] : r.steps) {
      SCOPED_TRACE(::testing::Message() << "+" << seconds);
      Tick(seconds);
      EXPECT_NEAR(box_->RotationAngle(), angle, 1e-5f);
    }
    EXPECT_EQ(a.Running(), r.runningAtEnd);
    a.Stop();
    // Stopping a loop jumps to the end of the pass it is in, here forward to 10. The auto-reverse
    // row has already ended, so there Stop changes nothing.
    EXPECT_EQ(box_->RotationAngle(), r.angleAfterStop);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(a.Inverse()) << "the direction setting survives the run";
    box_->RemoveChild(&a);
    box_->SetRotationAngle(0);
  }
}

// Halfway, the quadratic curve gives 0.5 squared, a quarter of 90 = 22.5. Its Out form gives 1 -
// 0.25, so 67.5.
TEST_F(AnimationEngineTest, EasedRunFollowsItsCurveAndEndsExactly) {
  TFloatAnimation& a = Turn(0, 90);
  a.SetInterpolation(TInterpolationType::Quadratic);
  a.Start();
  Tick(1.0);
  EXPECT_EQ(box_->RotationAngle(), 22.5f);
  a.SetAnimationType(TAnimationType::Out);
  // The new curve shows at the next write, so a tiny step is enough to bring one about.
  Tick(0.0001);
  EXPECT_NEAR(box_->RotationAngle(), 67.5f, 0.01f);
  Tick(1.0);
  EXPECT_EQ(box_->RotationAngle(), 90.0f);
}

// Enabled and running are tied both ways: setting it starts the run, clearing it ends the run as
// Stop does, at 90, and Start sets it.
TEST_F(AnimationEngineTest, EnabledStartsAndStops) {
  TFloatAnimation& a = Turn();
  a.SetEnabled(true);
  EXPECT_TRUE(a.Running());
  Tick(1.0);
  a.SetEnabled(false);
  EXPECT_FALSE(a.Running());
  EXPECT_EQ(box_->RotationAngle(), 90);

  // While loading the setting only records; the end of loading starts the animation.
  box_->SetRotationAngle(0);
  TFloatAnimation& loaded = Turn();
  // During loading a start could run before the remaining properties are in, so the setting waits
  // for Loaded.
  loaded.BeginLoading();
  loaded.SetEnabled(true);
  EXPECT_FALSE(loaded.Running());
  loaded.Loaded();
  EXPECT_TRUE(loaded.Running());

  // A start turns the setting on.
  TFloatAnimation& started = Turn();
  EXPECT_FALSE(started.Enabled());
  started.Start();
  EXPECT_TRUE(started.Enabled());
}

// Form text and property paths reach an animation by these names, so the table fixes each name,
// its kind and whether it can be written. CurrentTime and Running report the state of a run and
// are read-only.
TEST_F(AnimationEngineTest, PublishedPropertiesAreReachableByName) {
  TFloatAnimation& a = Turn();
  const TClassInfo& cls = a.ClassType();
  struct Row {
    const char* name;
    TPropKind kind;
    bool readOnly;
  };
  const Row rows[] = {
      {"AnimationType", TPropKind::Enumeration, false},
      {"AutoReverse", TPropKind::Boolean, false},
      {"CurrentTime", TPropKind::Float, true},
      {"Delay", TPropKind::Float, false},
      {"Duration", TPropKind::Float, false},
      {"Enabled", TPropKind::Boolean, false},
      {"Interpolation", TPropKind::Enumeration, false},
      {"Inverse", TPropKind::Boolean, false},
      {"Loop", TPropKind::Boolean, false},
      {"PropertyName", TPropKind::String, false},
      {"Running", TPropKind::Boolean, true},
      {"StartFromCurrent", TPropKind::Boolean, false},
      {"StartValue", TPropKind::Float, false},
      {"StopValue", TPropKind::Float, false},
      {"Trigger", TPropKind::String, false},
      {"TriggerInverse", TPropKind::String, false},
      {"OnFinish", TPropKind::Event, false},
      {"OnProcess", TPropKind::Event, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const TPropInfo* p = cls.FindProperty(r.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, r.kind);
    EXPECT_EQ(p->IsReadOnly(), r.readOnly);
  }
  cls.FindProperty("duration")->setFloat(a, 1.5f);
  cls.FindProperty("StopValue")->setFloat(a, 12);
  cls.FindProperty("TriggerInverse")->setString(a, "IsMouseOver=true");
  // Enumerations are written as ordinals; Find turns the value's name into the number that the
  // setter takes.
  cls.FindProperty("Interpolation")->setOrdinal(a, kInterpolationTypeInfo.Find("Bounce"));
  EXPECT_EQ(a.Duration(), 1.5f);
  EXPECT_EQ(a.StopValue(), 12);
  EXPECT_EQ(a.TriggerInverse(), "IsMouseOver=true");
  EXPECT_EQ(a.Interpolation(), TInterpolationType::Bounce);

  const TClassInfo* colour = FindClass("TColorAnimation");
  ASSERT_NE(colour, nullptr);
  // The class made by name comes back as an owned component without a parent, so its actual type
  // has to be checked with a cast.
  std::unique_ptr<TComponent> made = colour->create();
  EXPECT_NE(dynamic_cast<TColorAnimation*>(made.get()), nullptr);
  // Both animation classes publish a StopValue, but with different kinds; a reader that took this
  // one for a float would write it wrongly.
  EXPECT_EQ(colour->FindProperty("StopValue")->kind, TPropKind::Color);
  ASSERT_NE(FindClass("TFloatAnimation"), nullptr);
  EXPECT_NE(dynamic_cast<TFloatAnimation*>(FindClass("TFloatAnimation")->create().get()), nullptr);
}

}  // namespace
}  // namespace ui
