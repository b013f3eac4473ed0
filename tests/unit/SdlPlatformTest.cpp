// The SDL platform on SDL's dummy video driver: the tick thread's one pending event, the order of
// the quit message, the scale factor and the round trip of the client size through SDL's window,
// painting, and the whole program ended by a termination signal. Pointer and window-manager events
// need a real X server: tests/e2e covers them.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "Program.h"
#include "Unit1.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/sdl/SdlPlatform.h"
#include "ui/scene/Shape.h"
#include "ui/stream/FormLoader.h"

namespace {

using namespace ui;

// Sets an environment variable for the life of a test and puts the old value back.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~TScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SdlPlatformTest : public ::testing::Test {
 protected:
  // No window of these tests may reach a real display, nor a message box block the run.
  TScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
  TScopedEnv display_{"DISPLAY", nullptr};
  TScopedEnv wayland_{"WAYLAND_DISPLAY", nullptr};
  TScopedEnv scale_{"BRINDLOW_SCALE", nullptr};
};

// Takes messages until none is pending; returns how many were dispatched. SDL ends each batch of
// polled events with a marker that reads as "nothing pending", so only a second empty answer in a
// row means the queue is empty.
int Drain(IPlatform& platform) {
  int dispatched = 0;
  for (int empty = 0; empty < 2;) {
    if (platform.ProcessMessage() == TMessageResult::Dispatched) {
      ++dispatched;
      empty = 0;
    } else {
      ++empty;
    }
  }
  return dispatched;
}

TEST_F(SdlPlatformTest, SlowTickLeavesOneTickPendingNotABacklog) {
  std::unique_ptr<IPlatform> platform = sdl::CreatePlatform();
  int ticks = 0;
  platform->StartTimer(10, [&] {
    // The first tick keeps the GUI thread busy for some ten periods.
    if (++ticks == 1) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  EXPECT_TRUE(platform->TimerActive());
  while (ticks == 0) {
    platform->WaitMessage();
    platform->ProcessMessage();
  }

  // Draining takes far less than a period: what runs now was queued while the first tick ran.
  Drain(*platform);
  EXPECT_GE(ticks - 1, 1) << "no tick was queued while the first one ran";
  EXPECT_LE(ticks - 1, 2) << "the ticks missed during the slow one piled up";
}

TEST_F(SdlPlatformTest, TickPostedBeforeStopDoesNotRun) {
  std::unique_ptr<IPlatform> platform = sdl::CreatePlatform();
  int ticks = 0;
  platform->StartTimer(1, [&] { ++ticks; });
  platform->WaitMessage();
  platform->StopTimer();
  EXPECT_FALSE(platform->TimerActive());
  Drain(*platform);
  EXPECT_EQ(ticks, 0);
}

TEST_F(SdlPlatformTest, TickThatStopsTheTimerEndsTheTicks) {
  std::unique_ptr<IPlatform> platform = sdl::CreatePlatform();
  int ticks = 0;
  platform->StartTimer(1, [&] {
    if (++ticks == 3) platform->StopTimer();
  });
  while (platform->TimerActive()) {
    platform->WaitMessage();
    Drain(*platform);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Drain(*platform);
  EXPECT_EQ(ticks, 3);
}

TEST_F(SdlPlatformTest, QuitMessageQueuesBehindPendingMessages) {
  std::unique_ptr<IPlatform> platform = sdl::CreatePlatform();
  int ticks = 0;
  platform->StartTimer(5, [&] { ++ticks; });
  platform->WaitMessage();
  // The tick is due; the quit message, posted after, comes behind it.
  platform->PostQuitMessage();
  TMessageResult result = TMessageResult::None;
  for (int i = 0; i < 1000 && result != TMessageResult::Quit; ++i)
    result = platform->ProcessMessage();
  EXPECT_EQ(result, TMessageResult::Quit);
  EXPECT_EQ(ticks, 1);
}

TEST_F(SdlPlatformTest, ClockStartsNearZeroAndRuns) {
  std::unique_ptr<IPlatform> platform = sdl::CreatePlatform();
  const double start = platform->Now();
  EXPECT_GE(start, 0.0);
  EXPECT_LT(start, 1.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(platform->Now() - start, 0.015);
}

// A process with the SDL platform and a plain form with one rectangle, built in code.
class SdlFormTest : public SdlPlatformTest {
 protected:
  void Start() {
    process_.emplace(sdl::CreatePlatform(), "Brindlow");
    form_ = std::make_unique<TForm>();
    form_->AddChild(std::make_unique<TRectangle>())->SetBounds(10, 10, 50, 40);
    form_->CreateWindow();
  }
  void TearDown() override {
    form_.reset();
    process_.reset();
  }
  std::optional<TProcessContext> process_;
  std::unique_ptr<TForm> form_;
};

TEST_F(SdlFormTest, ScaleFactorComesFromTheOverrideOrIsOne) {
  struct Row {
    const char* env;
    float scale;
  };
  for (const Row& row : {Row{nullptr, 1}, Row{"1.5", 1.5f}, Row{"2", 2}, Row{"zero", 1}}) {
    SCOPED_TRACE(row.env ? row.env : "(unset)");
    TScopedEnv scale("BRINDLOW_SCALE", row.env);
    Start();
    EXPECT_EQ(form_->ScaleFactor(), row.scale);
    TearDown();
  }
}

TEST_F(SdlFormTest, ClientSizeSurvivesTheRoundTripThroughTheWindow) {
  // 643 x 399 logical at 1.25 are 804 x 499 physical pixels (803.75 and 498.75 rounded), which
  // the size-changed event brings back: the form must keep its own figures, not 644 x 400.
  TScopedEnv scale("BRINDLOW_SCALE", "1.25");
  Start();
  form_->SetClientWidth(643);
  form_->SetClientHeight(399);
  form_->Loaded();
  form_->Show();
  Drain(Platform());
  EXPECT_EQ(form_->ClientWidth(), 643);
  EXPECT_EQ(form_->ClientHeight(), 399);
}

TEST_F(SdlFormTest, IdlePassPaintsWhatWasMarked) {
  TScopedEnv scale("BRINDLOW_SCALE", "1.5");
  Start();
  form_->SetClientWidth(320);
  form_->SetClientHeight(200);
  form_->Loaded();
  // A hidden window keeps its marks: there is nothing on screen to paint.
  form_->InvalidateAll();
  Platform().PaintPending();
  EXPECT_TRUE(form_->NeedsPaint());

  form_->Show();
  Drain(Platform());
  ASSERT_TRUE(form_->NeedsPaint());
  Platform().PaintPending();
  EXPECT_FALSE(form_->NeedsPaint());

  // After a resize of the window the whole client is painted again, into SDL's new surface, at
  // the display's next refresh: the wait ends in time for it.
  form_->SetClientWidth(500);
  Drain(Platform());
  EXPECT_EQ(form_->ClientWidth(), 500);
  ASSERT_EQ(form_->DirtyRects().size(), 1u);
  EXPECT_EQ(form_->DirtyRects()[0], (TRectF{0, 0, 500, 200}));
  Platform().WaitMessage();
  Platform().PaintPending();
  EXPECT_FALSE(form_->NeedsPaint());
}

TEST_F(SdlFormTest, PresentsKeepToOneARefreshAndTheWaitEndsForTheNext) {
  Start();
  form_->SetClientWidth(320);
  form_->SetClientHeight(200);
  form_->Loaded();
  form_->Show();
  Drain(Platform());
  const auto presented = std::chrono::steady_clock::now();  // at the latest
  Platform().PaintPending();
  ASSERT_FALSE(form_->NeedsPaint());

  // Marked right after a present: it waits for the next refresh (60 Hz where the display
  // reports none, as the dummy driver does), and the loop's wait ends in time for it. The pacing
  // arithmetic is checked exactly in SdlFramePacerTest; here only that the platform keeps to it,
  // which a stalled machine can only confirm when the second paint came within the refresh.
  form_->Invalidate({0, 0, 10, 10});
  Platform().PaintPending();
  const bool withinRefresh =
      std::chrono::steady_clock::now() - presented < std::chrono::milliseconds(15);
  if (withinRefresh) {
    EXPECT_TRUE(form_->NeedsPaint()) << "a second present within one refresh";
  }
  // With nothing marked and no timer the wait would sleep until some event.
  if (form_->NeedsPaint()) Platform().WaitMessage();
  Platform().PaintPending();
  EXPECT_FALSE(form_->NeedsPaint());
}

// The real main program, ended by SIGTERM once its window is up: SDL turns the signal into a quit
// request, which closes the main form like its close button would.
bool gShownWhenSignalled = false;
void TerminatedBrindlow() {
  PostCall([] {
    gShownWhenSignalled = Form1 && Form1->Visible() && Application->MainForm() == Form1;
    std::raise(SIGTERM);
  });
  Brindlow();
}

TEST_F(SdlPlatformTest, TerminationSignalClosesTheMainFormAndExitsWithZero) {
  if (std::getenv("SDL_NO_SIGNAL_HANDLERS")) GTEST_SKIP() << "SDL installs no signal handlers";
  gShownWhenSignalled = false;
  EXPECT_EQ(RunProgram(sdl::CreatePlatform(), "Brindlow", TerminatedBrindlow), 0);
  EXPECT_TRUE(gShownWhenSignalled);
}

}  // namespace
