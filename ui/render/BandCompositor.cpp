#include "ui/render/BandCompositor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/render/CoverageLanes.h"
#include "ui/render/PixelLanes.h"

namespace ui::render {
namespace {

// Full runs at least this long are laid over as they are. Shorter ones, as where a stroke crosses
// a row, join the edges beside them: the pixels there are worked out one by one anyway.
constexpr int kLongRun = 16;

// Lays `color` over the pixels [begin, end) of a row of the block, whose pixels start at `line`
// with column `x0` and end before column `x1`, at the coverages of `row`.
void OverEdges(std::uint8_t* line, int x0, int x1, int begin, int end, const TBandRow& row,
               const TSolidColor& color) {
#if defined(__SSE2__)
  const TBandRowLanes coverages(row);
  const __m128i wide = lanes::WideColor(color.Pixel());
  const __m128i zero = _mm_setzero_si128();
  const __m128i last = _mm_set1_epi32(end - 1);
  // Four pixels at a time; those past `end` are laid over at coverage 0, which leaves them as
  // they are.
  for (int x = begin; x < end; x += 4) {
    const __m128i columns = _mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3));
    const __m128i coverage =
        _mm_andnot_si128(_mm_cmpgt_epi32(columns, last), coverages.Coverage(x));
    __m128i coverageLow, coverageHigh;
    lanes::SpreadCoverages(coverage, coverageLow, coverageHigh);
    const lanes::TFourPixels four(line + 4 * std::ptrdiff_t(x - x0),
                                  std::size_t(std::min(4, x1 - x)));
    const __m128i low = lanes::OverWide(_mm_unpacklo_epi8(four.Value(), zero), wide, coverageLow);
    const __m128i high = lanes::OverWide(_mm_unpackhi_epi8(four.Value(), zero), wide, coverageHigh);
    four.Store(_mm_packus_epi16(low, high));
  }
#else
  (void)x1;
  for (int x = begin; x < end; ++x) {
    std::uint8_t* p = line + 4 * std::ptrdiff_t(x - x0);
    std::uint32_t pixel;
    std::memcpy(&pixel, p, 4);
    pixel = color.Over(pixel, row.Coverage(x));
    std::memcpy(p, &pixel, 4);
  }
#endif
}

// Lays `color` over one band's row of the block: long full runs as they are, everything else in
// stretches of touching runs, pixel by pixel.
void OverRow(std::uint8_t* line, int x0, int x1, const TBandRow& row, const TSolidColor& color) {
  int from = 0, to = 0;  // the touching runs gathered so far
  for (int k = 0; k < row.count; ++k) {
    const TCoverRun& run = row.runs[k];
    if (run.full && run.end - run.begin >= kLongRun) {
      if (to > from) OverEdges(line, x0, x1, from, to, row, color);
      from = to = run.end;
      color.OverRun(line + 4 * std::ptrdiff_t(run.begin - x0), std::size_t(run.end - run.begin));
      continue;
    }
    if (run.begin != to) {
      if (to > from) OverEdges(line, x0, x1, from, to, row, color);
      from = run.begin;
    }
    to = run.end;
  }
  if (to > from) OverEdges(line, x0, x1, from, to, row, color);
}

}  // namespace

void CompositeBands(std::uint8_t* pixels, int stride, int x0, int y0, int width, int height,
                    std::span<const TSolidBand> bands) {
  if (width <= 0 || height <= 0) return;
  std::vector<TBand> shapes;
  shapes.reserve(bands.size());
  for (const TSolidBand& b : bands) shapes.emplace_back(b.outer, b.inner, y0, height);
  TBandRow row;

  // Row by row, each band over the row in turn: the pixels a row's bands share are still at hand
  // for the next band, and the result is that of one band after the other over the whole block.
  for (int r = 0; r < height; ++r) {
    std::uint8_t* line = pixels + std::ptrdiff_t(r) * stride;
    for (std::size_t i = 0; i < bands.size(); ++i) {
      shapes[i].Row(y0 + r, x0, x0 + width, row);
      OverRow(line, x0, x0 + width, row, bands[i].color);
    }
  }
}

}  // namespace ui::render
