// What painting costs: the whole window, and the marked areas of one animation step of each shape,
// at display scale 1 and 2 (the benchmark's argument), through the renderer that BRINDLOW_RENDER
// chooses (the fast one by default).

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

#include "../unit/RenderScene.h"
#include "ui/render/FormPainter.h"
#include "ui/render/Renderer.h"

namespace {

using ui::test::TRenderScene;

// Each shape mid-way through its animation, in its costlier in-between look (scaled, translucent,
// turned, rounded).
void CircleMidway(TRenderScene& scene) {
  scene.circle1->Scale().SetPoint({1.5f, 1.5f});
  scene.circle1->SetOpacity(0.75f);
  scene.circle1->Stroke().SetThickness(2.5f);
  scene.circle1->Fill().SetColor(0xFF0080FF);
  scene.circle1->Stroke().SetColor(0xFF808000);
}

void Rectangle2Midway(TRenderScene& scene) {
  scene.rectangle2->SetOpacity(0.8f);
  scene.rectangle2->Stroke().SetThickness(5.5f);
  scene.rectangle2->Stroke().SetColor(0xFF800000);
  scene.rectangle2->SetXRadius(5);
  scene.rectangle2->SetYRadius(5);
}

// Early in Rectangle2's highlight: corners rounded less than half the pen, square on the inside.
void Rectangle2Early(TRenderScene& scene) {
  scene.rectangle2->SetOpacity(0.55f);
  scene.rectangle2->Stroke().SetThickness(2.6f);
  scene.rectangle2->Stroke().SetColor(0xFFE60000);
  scene.rectangle2->SetXRadius(1);
  scene.rectangle2->SetYRadius(1);
}

void Rectangle1Midway(TRenderScene& scene) {
  scene.rectangle1->SetRotationAngle(45);
}

// The writes of the next 10 ms timer tick of each animation. `nudge` moves one property that the
// outline depends on a little, so that each paint of the benchmark has a shape the renderer has
// not seen, as each tick of an animation has.
void CircleStep(TRenderScene& scene, float nudge) {
  scene.circle1->Scale().SetPoint({1.505f + nudge, 1.505f + nudge});
  scene.circle1->SetOpacity(0.7475f);
  scene.circle1->Stroke().SetThickness(2.515f);
  scene.circle1->Fill().SetColor(0xFF0081FF);
  scene.circle1->Stroke().SetColor(0xFF818100);
}

void Rectangle2Step(TRenderScene& scene, float nudge) {
  scene.rectangle2->SetOpacity(0.802f);
  scene.rectangle2->Stroke().SetThickness(5.59f + nudge);
  scene.rectangle2->Stroke().SetColor(0xFF7E0000);
  scene.rectangle2->SetXRadius(5.1f);
  scene.rectangle2->SetYRadius(5.1f);
}

void Rectangle2EarlyStep(TRenderScene& scene, float nudge) {
  scene.rectangle2->SetOpacity(0.555f);
  scene.rectangle2->Stroke().SetThickness(2.68f + nudge);
  scene.rectangle2->Stroke().SetColor(0xFFE30000);
  scene.rectangle2->SetXRadius(1.1f);
  scene.rectangle2->SetYRadius(1.1f);
}

void Rectangle1Step(TRenderScene& scene, float nudge) {
  scene.rectangle1->SetRotationAngle(45.45f + nudge);
}

// Paints the areas that `step` marks, again and again. Nothing else changes in between, so every
// iteration does the work of the paint after that step: the other shapes in the areas are ones
// the renderer has painted before. Without a step, the whole window is painted again as it was.
using TChange = void (*)(TRenderScene&);
using TStep = void (*)(TRenderScene&, float nudge);

void PaintAfter(benchmark::State& state, std::initializer_list<TChange> midway, TStep step) {
  const float scale = float(state.range(0));
  TRenderScene scene(scale);
  for (TChange change : midway) change(scene);
  scene.Paint();
  std::vector<ui::TRectF> dirty;
  if (step) {
    step(scene, 0);
    dirty = scene.Form().TakeDirtyRects();
  } else {
    dirty.push_back(scene.Form().ClientRect());
  }
  const ui::TImageView target = scene.Window().Pixels();
  std::int64_t pixels = 0;
  int tick = 0;
  for (auto _ : state) {
    // Steps of two ten-thousandths, more than the properties' tolerance, inwards so that the
    // shape stays inside the areas; sixteen of them before one comes again, more than the
    // renderer keeps.
    if (step) step(scene, -float(++tick % 16 + 1) * 2e-4f);
    const auto painted = ui::render::PaintForm(target, scene.Form(), dirty, scale);
    benchmark::DoNotOptimize(painted.data());
    for (const auto& r : painted) pixels += std::int64_t(r.width) * r.height;
  }
  state.counters["areas"] = double(dirty.size());
  state.counters["pixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}

void BM_PaintWholeWindow(benchmark::State& state) {
  PaintAfter(state, {}, nullptr);
}
// The whole window by a renderer that has painted nothing before, as the first frame is.
void BM_PaintWholeWindowFirst(benchmark::State& state) {
  const float scale = float(state.range(0));
  TRenderScene scene(scale);
  const std::vector<ui::TRectF> all = {scene.Form().ClientRect()};
  const ui::TImageView target = scene.Window().Pixels();
  for (auto _ : state) {
    const auto renderer = ui::render::MakeRenderer(ui::render::RendererKindFromEnvironment());
    benchmark::DoNotOptimize(
        ui::render::PaintForm(*renderer, target, scene.Form(), all, scale).data());
  }
}
void BM_PaintCircleStep(benchmark::State& state) {
  PaintAfter(state, {CircleMidway}, CircleStep);
}
void BM_PaintRectangle2Step(benchmark::State& state) {
  PaintAfter(state, {Rectangle2Midway}, Rectangle2Step);
}
void BM_PaintRectangle2EarlyStep(benchmark::State& state) {
  PaintAfter(state, {Rectangle2Early}, Rectangle2EarlyStep);
}
void BM_PaintRectangle1Step(benchmark::State& state) {
  PaintAfter(state, {Rectangle1Midway}, Rectangle1Step);
}
// The costliest overlap: the pointer went from the gradient rectangle onto the circle, which
// grows over it while it turns back.
void BM_PaintCircleStepOverTurningRectangle1(benchmark::State& state) {
  PaintAfter(state, {CircleMidway, Rectangle1Midway}, CircleStep);
}

BENCHMARK(BM_PaintWholeWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWholeWindowFirst)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintCircleStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintRectangle2Step)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintRectangle2EarlyStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintRectangle1Step)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintCircleStepOverTurningRectangle1)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
