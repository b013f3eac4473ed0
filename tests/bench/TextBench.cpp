// A button's caption as outlines: laying out "Button" at 12 px and making its path, with the glyph
// outlines already made (as from the second paint on).

#include <benchmark/benchmark.h>

#include "ui/text/TextLine.h"
#include "ui/text/UiFont.h"

namespace {

void BM_CaptionLayoutAndPath(benchmark::State& state) {
  const ui::text::TFont& font = ui::text::UiFont();
  benchmark::DoNotOptimize(ui::text::LinePath(font, ui::text::LayoutLine(font, "Button", 12), {}));
  for (auto _ : state) {
    const ui::text::TTextLine line = ui::text::LayoutLine(font, "Button", 12);
    ui::TPath path = ui::text::LinePath(font, line, {8, 20});
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_CaptionLayoutAndPath);

}  // namespace
