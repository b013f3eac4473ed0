#pragma once
// Test fixtures of the animation tests: a fresh process with the headless platform for every
// case, and the real main form read from its embedded description.

#include <gtest/gtest.h>

#include <memory>

#include "Unit1.h"
#include "ui/animation/Animation.h"
#include "ui/animation/AnimationTimer.h"
#include "ui/application/Application.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/stream/FormLoader.h"

namespace animtest {

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto platform = std::make_unique<ui::THeadlessPlatform>();
    platform_ = platform.get();
    ui::InitializeProcess(std::move(platform), "Brindlow");
  }
  void TearDown() override {
    DestroyForms();
    ui::FinalizeProcess();
  }
  // Forms owned by the test go before the process ends.
  virtual void DestroyForms() {}

  ui::THeadlessPlatform& Platform() { return *platform_; }
  // Moves the clock on and delivers one tick of the animation timer (when it ticks).
  void Tick(double seconds) { platform_->AdvanceAndTick(seconds); }
  bool TimerTicking() const { return platform_->TimerActive(); }
  std::size_t TimerCount() const {
    const ui::TAnimationTimer* timer = ui::TAnimationTimer::Existing();
    return timer ? timer->Count() : 0;
  }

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

 private:
  ui::THeadlessPlatform* platform_ = nullptr;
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
  void DestroyForms() override { form_.reset(); }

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
