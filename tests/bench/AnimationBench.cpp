// Costs of the animation engine on the real main form: one timer tick with all eleven hover
// animations running (including the marking of areas their writes cause), one hover handler of
// six requests, and one trigger evaluation on Rectangle1.

#include <benchmark/benchmark.h>

#include <memory>

#include "../unit/FreshProcess.h"
#include "Unit1.h"
#include "ui/animation/AnimationTimer.h"
#include "ui/stream/FormLoader.h"

namespace {

constexpr ui::TPointF kOnCircle{76, 128};
constexpr ui::TPointF kOnRectangle2{260, 240};
constexpr ui::TPointF kOnBackground{500, 400};

// A fresh process context with the main form read from its description, for one benchmark run.
class Scene {
 public:
  Scene() {
    form_ = std::make_unique<TForm1>();
    form_->CreateWindow();
    ui::stream::ReadComponentResource(*form_);
    form_->Show();
  }
  TForm1& Form() { return *form_; }
  ui::THeadlessPlatform& Platform() { return process_.Headless(); }
  std::size_t Running() const { return ui::TAnimationTimer::Instance().Count(); }
  // The circle's six leave animations and the red rectangle's five enter animations, just begun.
  void StartElevenAnimations() {
    form_->MouseMove(kOnBackground);
    ui::RunPostedCalls();
    form_->MouseMove(kOnCircle);
    form_->MouseMove(kOnRectangle2);
    ui::RunPostedCalls();
    form_->TakeDirtyRects();
  }

 private:
  testing_support::TFreshProcess process_;
  std::unique_ptr<TForm1> form_;
};

void BM_TickWithElevenHoverAnimations(benchmark::State& state) {
  Scene scene;
  scene.StartElevenAnimations();
  if (scene.Running() != 11) {
    state.SkipWithError("expected eleven running animations");
    return;
  }
  for (auto _ : state) {
    // 10 microseconds per tick: the shorter movement lasts 100000 ticks.
    scene.Platform().AdvanceAndTick(1e-5);
    // What the paint would take: the areas the writes marked.
    benchmark::DoNotOptimize(scene.Form().TakeDirtyRects());
    if (scene.Running() != 11) {
      state.PauseTiming();
      scene.StartElevenAnimations();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * 11);
}
BENCHMARK(BM_TickWithElevenHoverAnimations);

void BM_HoverHandlerOfSixRequests(benchmark::State& state) {
  Scene scene;
  TForm1& form = scene.Form();
  bool enter = true;
  for (auto _ : state) {
    // Each request stops the previous animation of its path (a jump to its end value), then
    // creates, resolves and starts a new one.
    if (enter)
      form.Circle1MouseEnter(form.Circle1);
    else
      form.Circle1MouseLeave(form.Circle1);
    enter = !enter;
    state.PauseTiming();
    ui::RunPostedCalls();
    form.TakeDirtyRects();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_HoverHandlerOfSixRequests);

void BM_ReleaseOfSixFinishedAnimations(benchmark::State& state) {
  Scene scene;
  TForm1& form = scene.Form();
  bool enter = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (enter)
      form.Circle1MouseEnter(form.Circle1);
    else
      form.Circle1MouseLeave(form.Circle1);
    enter = !enter;
    state.ResumeTiming();
    ui::RunPostedCalls();  // releases the six stopped by this handler
  }
  state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_ReleaseOfSixFinishedAnimations);

void BM_TriggerEvaluationOnRectangle1(benchmark::State& state) {
  Scene scene;
  ui::TRectangle& rectangle = *scene.Form().Rectangle1;
  bool over = false;
  for (auto _ : state) {
    // A hover change: the running turn is stopped with its jump, the other one started.
    over = !over;
    rectangle.SetIsMouseOver(over);
    rectangle.StartTriggerAnimation(rectangle, "IsMouseOver");
  }
  scene.Form().TakeDirtyRects();
}
BENCHMARK(BM_TriggerEvaluationOnRectangle1);

void BM_TriggerEvaluationOfAnotherName(benchmark::State& state) {
  Scene scene;
  ui::TRectangle& rectangle = *scene.Form().Rectangle1;
  for (auto _ : state) rectangle.StartTriggerAnimation(rectangle, "IsPressed");
}
BENCHMARK(BM_TriggerEvaluationOfAnotherName);

}  // namespace
