// The process context: one start and one end for everything process-wide. A fresh context inherits
// nothing from an earlier one, and ending one in the middle of things (animations running, calls
// posted, forms open) frees everything in an order that the sanitizer build checks.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "FreshProcess.h"
#include "Program.h"
#include "Unit1.h"
#include "ui/animation/FloatAnimation.h"
#include "ui/base/Resources.h"
#include "ui/rtti/ClassInfo.h"
#include "ui/scene/Shape.h"
#include "ui/stream/FormLoader.h"

namespace {

using testing_support::TFreshProcess;
using namespace ui;

constexpr TPointF kOnCircle{76, 128};
const std::vector<std::uint8_t> kExtraBytes{1, 2, 3};

// A class of the test's own, registered by name in one context only.
class TExtraCircle : public TCircle {
 public:
  static const TClassInfo& StaticClass() {
    static const TClassInfo info{"TExtraCircle", &TCircle::StaticClass(), {}, [] {
                                   return std::unique_ptr<TComponent>(new TExtraCircle);
                                 }};
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

// Leaves in the current context everything that a context may hold: a remembered pointer, running
// animations, a posted call, a registered resource and a registered class.
void LeaveEverythingBehind(TFreshProcess& process, TForm1& form) {
  form.HandlePointerMove({500, 500}, {kOnCircle.X, kOnCircle.Y});
  ASSERT_EQ(form.Hovered(), form.Circle1);
  process.Headless().AdvanceAndTick(0.5);
  PostCall([] { ADD_FAILURE() << "a call posted in an earlier context ran"; });
  RegisterResource("TFORM1", kExtraBytes);
  RegisterResource("EXTRA", kExtraBytes);
  RegisterClass(TExtraCircle::StaticClass());
  ASSERT_GT(TAnimationTimer::Instance().Count(), 0u);
  ASSERT_TRUE(process.RememberedPointer().Position());
}

TEST(ProcessContextTest, OutsideAContextThereIsNoProcessState) {
  EXPECT_EQ(TProcessContext::Current(), nullptr);
  EXPECT_FALSE(Application);
  EXPECT_FALSE(HasPlatform());
  EXPECT_EQ(TAnimationTimer::Existing(), nullptr);
  EXPECT_EQ(PendingPostedCalls(), 0u);
  EXPECT_EQ(FindClass("TCircle"), nullptr);
  // The embedded resources are part of the program, not of a context.
  EXPECT_TRUE(HasResource("TFORM1"));
}

TEST(ProcessContextTest, AnAnimationStartedOutsideAContextIsAClearErrorAndDoesNotRun) {
  TForm form;
  TRectangle& rectangle = *form.AddChild(std::make_unique<TRectangle>());
  rectangle.SetBounds(10, 10, 100, 50);
  TFloatAnimation& turn = *rectangle.AddChild(std::make_unique<TFloatAnimation>());
  turn.SetPropertyName("RotationAngle");
  turn.SetStopValue(90);
  turn.SetDuration(2);
  EXPECT_THROW(turn.Start(), std::logic_error);
  EXPECT_FALSE(turn.Running());
  EXPECT_EQ(rectangle.RotationAngle(), 0.0f);
}

TEST(ProcessContextTest, AFreshContextFindsNothingOfTheOneBefore) {
  const std::span<const std::uint8_t> embedded = FindResource("TFORM1");
  ASSERT_FALSE(embedded.empty());
  {
    TFreshProcess process;
    TForm1 form;
    form.CreateWindow();
    stream::ReadComponentResource(form);
    form.Show();
    LeaveEverythingBehind(process, form);
  }

  TFreshProcess process;
  EXPECT_EQ(TProcessContext::Current(), &process);
  EXPECT_EQ(&*Application, &process.Application());
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(TAnimationTimer::Instance().Count(), 0u);
  EXPECT_FALSE(TAnimationTimer::Instance().Ticking());
  EXPECT_EQ(PendingPostedCalls(), 0u);
  EXPECT_FALSE(RunPostedCalls());
  EXPECT_FALSE(process.RememberedPointer().Position());
  EXPECT_EQ(process.Resources().Count(), 0u);
  EXPECT_FALSE(HasResource("EXTRA"));
  EXPECT_EQ(FindResource("TFORM1").data(), embedded.data());
  EXPECT_EQ(FindClass("TExtraCircle"), nullptr);
  EXPECT_NE(FindClass("TCircle"), nullptr);
  EXPECT_NE(FindClass("TFloatAnimation"), nullptr);

  // And it works as the first did: the same pointer position as before is a move again.
  TForm1 form;
  form.CreateWindow();
  stream::ReadComponentResource(form);
  form.Show();
  form.HandlePointerMove({500, 500}, {kOnCircle.X, kOnCircle.Y});
  EXPECT_EQ(form.Hovered(), form.Circle1);
  EXPECT_TRUE(process.Headless().TimerActive());
}

// A posted call whose captures post again as they are dropped, as a release may.
struct TPostsWhenDropped {
  std::shared_ptr<int> repostedRuns;
  ~TPostsWhenDropped() {
    PostCall([runs = repostedRuns] { ++*runs; });
  }
};

TEST(ProcessContextTest, EndingWithAnimationsCallsAndFormsRunningFreesEverything) {
  auto ran = std::make_shared<int>(0);
  auto repostedRuns = std::make_shared<int>(0);
  std::weak_ptr<int> droppedCapture;
  {
    TFreshProcess process;
    // A form the test owns, beside the application's: it goes before the context, as it must.
    auto own = std::make_unique<TForm1>();
    own->CreateWindow();
    stream::ReadComponentResource(*own);
    own->Show();
    own->MouseMove(kOnCircle);

    process.Headless().PostMessage([&] {
      // The program's form, hovered: its animations run and its handlers' releases are queued.
      Form1->HandlePointerMove({1, 1}, {kOnCircle.X, kOnCircle.Y});
      process.Headless().AdvanceAndTick(0.25);
      auto capture = std::make_shared<int>(0);
      droppedCapture = capture;
      PostCall([capture, ran] { ++*ran; });
      auto dropper = std::make_shared<TPostsWhenDropped>();
      dropper->repostedRuns = repostedRuns;
      PostCall([dropper, ran] { ++*ran; });
      // The loop ends before its next idle pass: the calls stay queued.
      Application->Terminate();
    });
    EXPECT_EQ(process.Run(Brindlow), 0);
    ASSERT_NE(Form1, nullptr);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(PendingPostedCalls(), 2u);
    EXPECT_GE(TAnimationTimer::Instance().Count(), 12u) << "six on each form's circle";
    EXPECT_TRUE(process.Headless().TimerActive());
    own.reset();
  }
  EXPECT_EQ(Form1, nullptr) << "the application's forms went with the context";
  EXPECT_EQ(*ran, 0) << "posted calls are dropped, not run";
  EXPECT_EQ(*repostedRuns, 0);
  EXPECT_TRUE(droppedCapture.expired()) << "a dropped call's captures are freed";
  EXPECT_EQ(TProcessContext::Current(), nullptr);
  EXPECT_EQ(TAnimationTimer::Existing(), nullptr);
}

TEST(ProcessContextTest, AContextWithoutAPlatformReadsForms) {
  // What a tool that only reads and writes forms gets: the classes, no window, no tick.
  TProcessContext process(nullptr, "tool");
  EXPECT_FALSE(HasPlatform());
  TForm1 form;
  form.CreateWindow();
  stream::ReadComponentResource(form);
  EXPECT_EQ(form.Window(), nullptr);
  ASSERT_NE(form.Circle1, nullptr);
  EXPECT_EQ(form.Circle1->Fill().Color(), 0xFF0000FFu);
}

TEST(ProcessContextTest, RunReportsAnEscapingExceptionWithExitCodeOne) {
  TFreshProcess process("Title");
  auto boxes = process.Headless().SharedMessages();
  testing::internal::CaptureStderr();
  const int code = process.Run([] { throw std::runtime_error("no form"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Title: no form\n");
  EXPECT_EQ(code, 1);
  ASSERT_EQ(boxes->size(), 1u);
  EXPECT_EQ((*boxes)[0].title, "Title");
  EXPECT_EQ((*boxes)[0].text, "no form");
}

}  // namespace
