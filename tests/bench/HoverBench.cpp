// Hit testing, pointer moves and reading the form description.

#include <benchmark/benchmark.h>

#include "../unit/FreshProcess.h"
#include "Unit1.h"
#include "ui/stream/FormLoader.h"

namespace {

struct Scene {
  Scene() {
    form = std::make_unique<TForm1>();
    form->CreateWindow();
    ui::stream::ReadComponentResource(*form);
    form->Show();
    // Keep the handlers' animations out of the measurement.
    for (ui::TControl* c : {static_cast<ui::TControl*>(form->Circle1),
                            static_cast<ui::TControl*>(form->Rectangle2)}) {
      c->OnMouseEnter = nullptr;
      c->OnMouseLeave = nullptr;
    }
  }
  testing_support::TFreshProcess process;
  std::unique_ptr<TForm1> form;
};

void BM_HitTest(benchmark::State& state) {
  Scene scene;
  const ui::TPointF points[] = {{13, 128}, {130, 180}, {200, 200}, {45, 25}, {400, 400}};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.form->ObjectAtPoint(points[i++ % 5]));
  }
}
BENCHMARK(BM_HitTest);

// A processed move inside one control: filter, conversion, hit test, no hover change.
void BM_ProcessedMoveWithinControl(benchmark::State& state) {
  Scene scene;
  float x = 0;
  for (auto _ : state) {
    x = x == 0 ? 1 : 0;
    scene.form->HandlePointerMove({x, 0}, {200 + x, 200});
  }
}
BENCHMARK(BM_ProcessedMoveWithinControl);

// A processed move that changes the hovered control (leave and enter sequences, no handlers).
void BM_ProcessedMoveChangingHover(benchmark::State& state) {
  Scene scene;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    scene.form->HandlePointerMove({flip ? 1.0f : 0.0f, 0},
                                  flip ? ui::TPointF{200, 200} : ui::TPointF{400, 400});
  }
}
BENCHMARK(BM_ProcessedMoveChangingHover);

void BM_ReadFormDescription(benchmark::State& state) {
  testing_support::TFreshProcess process;
  for (auto _ : state) {
    TForm1 form;
    ui::stream::ReadComponentResource(form);
    benchmark::DoNotOptimize(form.Circle1);
  }
}
BENCHMARK(BM_ReadFormDescription);

}  // namespace
