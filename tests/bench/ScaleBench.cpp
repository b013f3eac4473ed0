// How costs grow with the number of controls: a form of N rounded squares in a grid over a
// 640 x 480 window, with four of them turning and changing colour (or all N), as programs built
// on the platform have them. A tick, a frame, the paint of one changed square, a hit test and
// reading the form, for N from 10 to 10,000.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "../unit/FreshProcess.h"
#include "ui/animation/AnimationTimer.h"
#include "ui/scene/Form.h"
#include "ui/stream/FormLoader.h"
#include "ui/stream/TextReader.h"

namespace {

enum class TAnimated { None, Four, All };

bool IsAnimated(int i, int n, TAnimated animated) {
  if (animated == TAnimated::None) return false;
  return animated == TAnimated::All || i == 0 || i == n / 3 || i == 2 * n / 3 || i == n - 1;
}

// The form text of N squares in a grid filling the window; an animated square turns through a
// whole turn in 3 s and goes from blue to red and back in 2 s each way, without end.
std::string GridFormText(int n, TAnimated animated) {
  const int columns = std::max(1, int(std::ceil(std::sqrt(n * 640.0 / 480))));
  const int rows = std::max(1, (n + columns - 1) / columns);
  const double cell = std::min(640.0 / columns, 480.0 / rows), side = cell * 0.7;
  std::string text = "TForm Grid {\n  ClientWidth = 640\n  ClientHeight = 480\n";
  char line[512];
  for (int i = 0; i < n; ++i) {
    const int row = i / columns, column = i % columns;
    const double phase = (i * 37) % 360;
    std::snprintf(line, sizeof line,
                  "  TRectangle R%d {\n    Position.X = %.3f\n    Position.Y = %.3f\n"
                  "    Size.Width = %.3f\n    Size.Height = %.3f\n"
                  "    Size.PlatformDefault = false\n    XRadius = %.3f\n    YRadius = %.3f\n"
                  "    Fill.Color = xFF1565C0\n    Stroke.Kind = None\n    RotationAngle = %.1f\n",
                  i, column * cell + (cell - side) / 2, row * cell + (cell - side) / 2, side, side,
                  side * 0.2, side * 0.2, phase);
    text += line;
    if (IsAnimated(i, n, animated)) {
      std::snprintf(line, sizeof line,
                    "    TFloatAnimation T%d {\n      Duration = 3.0\n"
                    "      PropertyName = \"RotationAngle\"\n      StartValue = %.1f\n"
                    "      StopValue = %.1f\n      Loop = true\n      Enabled = true\n    }\n"
                    "    TColorAnimation C%d {\n      Duration = 2.0\n"
                    "      PropertyName = \"Fill.Color\"\n      StartValue = xFF1565C0\n"
                    "      StopValue = xFFE53935\n      Loop = true\n      AutoReverse = true\n"
                    "      Enabled = true\n    }\n",
                    i, phase, phase + 360, i);
      text += line;
    }
    text += "  }\n";
  }
  text += "}\n";
  return text;
}

class GridScene {
 public:
  GridScene(int n, TAnimated animated) : text_(GridFormText(n, animated)) {
    form_ = std::make_unique<ui::TForm>();
    form_->CreateWindow();
    ui::stream::LoadComponent(*form_, ui::stream::TextReader::Read(text_));
    form_->Show();
    Paint();
  }
  ~GridScene() { form_.reset(); }
  ui::TForm& Form() { return *form_; }
  ui::THeadlessPlatform& Platform() { return process_.Headless(); }
  const std::string& Text() const { return text_; }
  // Paints what is marked, as the window does when the loop is idle; the areas it presented.
  std::size_t Paint() {
    ui::THeadlessWindow& window = *Platform().WindowOf(*form_);
    window.Paint();
    return window.TakePresented().size();
  }

 private:
  testing_support::TFreshProcess process_;
  std::string text_;
  std::unique_ptr<ui::TForm> form_;
};

// One tick of the animations of four squares among N, with the marking their writes cause.
void BM_TickOfFourAmong(benchmark::State& state) {
  GridScene scene(int(state.range(0)), TAnimated::Four);
  for (auto _ : state) {
    scene.Platform().AdvanceAndTick(0.01);
    benchmark::DoNotOptimize(scene.Form().TakeDirtyRects());
  }
  state.SetItemsProcessed(state.iterations() *
                          std::int64_t(ui::TAnimationTimer::Instance().Count()));
}

// One tick of every square's two animations.
void BM_TickOfAll(benchmark::State& state) {
  GridScene scene(int(state.range(0)), TAnimated::All);
  for (auto _ : state) {
    scene.Platform().AdvanceAndTick(0.01);
    benchmark::DoNotOptimize(scene.Form().TakeDirtyRects());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A tick of four squares among N and the paint of what it marked: a frame of the program.
void BM_FrameOfFourAmong(benchmark::State& state) {
  GridScene scene(int(state.range(0)), TAnimated::Four);
  for (auto _ : state) {
    scene.Platform().AdvanceAndTick(1.0 / 60);
    benchmark::DoNotOptimize(scene.Paint());
  }
}

// The same with every square animated: the whole window is drawn at every frame.
void BM_FrameOfAll(benchmark::State& state) {
  GridScene scene(int(state.range(0)), TAnimated::All);
  for (auto _ : state) {
    scene.Platform().AdvanceAndTick(1.0 / 60);
    benchmark::DoNotOptimize(scene.Paint());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The paint of the areas one square's turn marks, among N at rest.
void BM_PaintOneChangedAmong(benchmark::State& state) {
  const int n = int(state.range(0));
  GridScene scene(n, TAnimated::None);
  auto* square = scene.Form().Child(std::size_t(n / 2))->AsControl();
  float angle = square->RotationAngle();
  for (auto _ : state) {
    angle += 3;
    square->SetRotationAngle(angle);
    benchmark::DoNotOptimize(scene.Paint());
  }
}

// The topmost control at a point, over points on squares and between them.
void BM_HitTestAmong(benchmark::State& state) {
  GridScene scene(int(state.range(0)), TAnimated::Four);
  const ui::TPointF points[] = {{13, 11}, {320, 240}, {601, 33}, {47, 459}, {639, 479}};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scene.Form().ObjectAtPoint(points[i++ % 5]));
}

// Form text of N squares into a new form: parsing, the components and their properties.
void BM_ReadFormOf(benchmark::State& state) {
  testing_support::TFreshProcess process;
  const std::string text = GridFormText(int(state.range(0)), TAnimated::Four);
  for (auto _ : state) {
    ui::TForm form;
    ui::stream::LoadComponent(form, ui::stream::TextReader::Read(text));
    benchmark::DoNotOptimize(form.ChildCount());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}

BENCHMARK(BM_TickOfFourAmong)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_TickOfAll)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfFourAmong)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfAll)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOneChangedAmong)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTestAmong)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_ReadFormOf)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);

}  // namespace
