// What painting costs: the whole window, and the marked areas of one animation step of each shape,
// at display scale 1 and 2 (the benchmark's argument); and of that, laying the circle's fill and
// stroke onto the pixels.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "../unit/RenderScene.h"
#include "ui/render/BandCompositor.h"
#include "ui/render/FormPainter.h"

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

void Rectangle1Midway(TRenderScene& scene) {
  scene.rectangle1->SetRotationAngle(45);
}

// The writes of the next 10 ms timer tick of each animation.
void CircleStep(TRenderScene& scene) {
  scene.circle1->Scale().SetPoint({1.505f, 1.505f});
  scene.circle1->SetOpacity(0.7475f);
  scene.circle1->Stroke().SetThickness(2.515f);
  scene.circle1->Fill().SetColor(0xFF0081FF);
  scene.circle1->Stroke().SetColor(0xFF818100);
}

void Rectangle2Step(TRenderScene& scene) {
  scene.rectangle2->SetOpacity(0.802f);
  scene.rectangle2->Stroke().SetThickness(5.59f);
  scene.rectangle2->Stroke().SetColor(0xFF7E0000);
  scene.rectangle2->SetXRadius(5.1f);
  scene.rectangle2->SetYRadius(5.1f);
}

void Rectangle1Step(TRenderScene& scene) {
  scene.rectangle1->SetRotationAngle(45.45f);
}

// Paints the areas that `step` marks, again and again; the scene does not change in between, so
// every iteration does the same work as the paint after that step.
using TChange = void (*)(TRenderScene&);

void PaintAfter(benchmark::State& state, std::initializer_list<TChange> midway, TChange step) {
  const float scale = float(state.range(0));
  TRenderScene scene(scale);
  for (TChange change : midway) change(scene);
  scene.Paint();
  std::vector<ui::TRectF> dirty;
  if (step) {
    step(scene);
    dirty = scene.Form().TakeDirtyRects();
  } else {
    dirty.push_back(scene.Form().ClientRect());
  }
  cairo_t* cr = cairo_create(scene.Window().Surface());
  std::int64_t pixels = 0;
  for (auto _ : state) {
    const auto painted = ui::render::PaintForm(cr, scene.Form(), dirty, scale);
    benchmark::DoNotOptimize(painted.data());
    for (const auto& r : painted) pixels += std::int64_t(r.width) * r.height;
  }
  cairo_surface_flush(scene.Window().Surface());
  cairo_destroy(cr);
  state.counters["areas"] = double(dirty.size());
  state.counters["pixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}

void BM_PaintWholeWindow(benchmark::State& state) {
  PaintAfter(state, {}, nullptr);
}
void BM_PaintCircleStep(benchmark::State& state) {
  PaintAfter(state, {CircleMidway}, CircleStep);
}
void BM_PaintRectangle2Step(benchmark::State& state) {
  PaintAfter(state, {Rectangle2Midway}, Rectangle2Step);
}
void BM_PaintRectangle1Step(benchmark::State& state) {
  PaintAfter(state, {Rectangle1Midway}, Rectangle1Step);
}
// The costliest overlap: the pointer went from the gradient rectangle onto the circle, which
// grows over it while it turns back.
void BM_PaintCircleStepOverTurningRectangle1(benchmark::State& state) {
  PaintAfter(state, {CircleMidway, Rectangle1Midway}, CircleStep);
}

// The circle halfway through its animation, fill and stroke laid over its pixels as the painter
// lays them, with the widest vector registers and (argument 0) without.
void BM_CompositeCircleStep(benchmark::State& state) {
  using namespace ui::render;
  const float scale = float(state.range(0));
  const TVectors vectors = state.range(1) ? TVectors::Widest : TVectors::Baseline;
  // Circle1 at scale 1.505 with a stroke of 2.515: the drawing square and the stroke's half width
  // on the device.
  const float side = (129 - 2.515f) * 1.505f * scale, half = 2.515f * 1.505f / 2 * scale;
  const float left = (76.5f - 64.5f * 1.505f) * scale + half,
              top = (128.5f - 64.5f * 1.505f) * scale + half;
  const TRoundBox box{left, top, left + side, top + side, side / 2};
  const TRoundBox reach = Grown(box, half, half);
  const TSolidBand bands[] = {{box, {}, TSolidColor::FromRgba(0, 129 / 255.0, 1, 0.7475)},
                              {reach, Grown(box, -half, -half),
                               TSolidColor::FromRgba(129 / 255.0, 129 / 255.0, 0, 0.7475)}};
  const int x0 = int(reach.left), y0 = int(reach.top);
  const int width = int(reach.right) + 1 - x0, height = int(reach.bottom) + 1 - y0;
  const int stride = 4 * (x0 + width);
  std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(y0 + height), 0xF0);
  for (auto _ : state) {
    CompositeBands(pixels.data() + std::ptrdiff_t(y0) * stride + 4 * x0, stride, x0, y0, width,
                   height, bands, vectors);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["pixels"] = double(width) * height;
}

BENCHMARK(BM_PaintWholeWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintCircleStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintRectangle2Step)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintRectangle1Step)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintCircleStepOverTurningRectangle1)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_CompositeCircleStep)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
