#pragma once
// Test fixtures of the animation tests: a fresh process context on the headless platform for every
// case, and the real main form read from its embedded description.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "FreshProcess.h"
#include "Unit1.h"
#include "ui/animation/Animation.h"
#include "ui/animation/AnimationTimer.h"
#include "ui/stream/FormLoader.h"

namespace animtest {

class ProcessTest : public ::testing::Test {
 protected:
  ui::THeadlessPlatform& Platform() { return process_->Headless(); }
  // Moves the clock on and delivers one tick of the animation timer (when it ticks).
  void Tick(double seconds) { Platform().AdvanceAndTick(seconds); }
  bool TimerTicking() { return Platform().TimerActive(); }
  std::size_t TimerCount() const { return ui::TAnimationTimer::Instance().Count(); }

  static std::size_t AnimationsOf(const ui::TComponent& c) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < c.ChildCount(); ++i)
      if (dynamic_cast<const ui::TAnimation*>(c.Child(i))) ++n;
    return n;
  }
  static std::size_t RunningOf(const ui::TComponent& c) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < c.ChildCount(); ++i)
      if (auto* a = dynamic_cast<const ui::TAnimation*>(c.Child(i)); a && a->Running()) ++n;
    return n;
  }

  // Goes after the forms of the derived fixtures; a test may end it and start another.
  std::optional<testing_support::TFreshProcess> process_{std::in_place};
};

// The main form as the program creates it, shown, with the pointer outside.
class Form1Test : public ProcessTest {
 protected:
  void SetUp() override {
    ProcessTest::SetUp();
    form_ = std::make_unique<TForm1>();
    form_->CreateWindow();
    ui::stream::ReadComponentResource(*form_);
    form_->Show();
  }
  TForm1& F() { return *form_; }
  void Move(float x, float y) { form_->MouseMove({x, y}); }

  // Points that lie over one shape only, at rest and at every angle of Rectangle1's turn.
  static constexpr ui::TPointF kOnCircle{76, 128};  // the resting centre: inside at every scale
  static constexpr ui::TPointF kOnRectangle1{170, 175};
  static constexpr ui::TPointF kOnRectangle2{260, 240};
  static constexpr ui::TPointF kOnBackground{500, 400};
  void MoveTo(ui::TPointF p) { form_->MouseMove(p); }

  std::unique_ptr<TForm1> form_;
};

}  // namespace animtest
