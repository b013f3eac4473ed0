#include "ui/render/BandCompositor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/render/CoverageLanes.h"
#include "ui/render/PixelLanes.h"
#include "ui/render/VectorCode.h"
#include "ui/render/WideEdges.h"
#include "ui/render/WideLanes.h"

namespace ui::render {
namespace {

#if BRINDLOW_SSE2
using TBandLanes = TBandRowLanes;
#else
// Nothing to keep from row to row without vector registers.
struct TBandLanes {
  explicit TBandLanes(const TBand&) {}
};
#endif

// Wholly covered runs at least this long are laid over as they are. Shorter ones, as where a
// stroke crosses a row, join the edges beside them: the pixels there are worked out one by one
// anyway.
constexpr int kLongRun = 16;

// Lays `color` over the pixels [begin, end) of a row of the block, whose pixels start at `line`
// with column `x0` and end before column `x1`, at the coverages of `row`, which `lanes` has.
void OverEdges(std::uint8_t* line, int x0, int x1, int begin, int end, const TBandRow& row,
               const TBandLanes& lanes, const TSolidColor& color) {
#if BRINDLOW_SSE2
  (void)row;
  const __m128i wide = lanes::WideColor(color.Pixel());
  const __m128i zero = _mm_setzero_si128();
  const __m128i last = _mm_set1_epi32(end - 1);
  // Four pixels at a time; those past `end` are laid over at coverage 0, which leaves them as
  // they are.
  for (int x = begin; x < end; x += 4) {
    const __m128i columns = _mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3));
    const __m128i coverage = _mm_andnot_si128(_mm_cmpgt_epi32(columns, last), lanes.Coverage(x));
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
  (void)lanes;
  for (int x = begin; x < end; ++x) {
    std::uint8_t* p = line + 4 * std::ptrdiff_t(x - x0);
    std::uint32_t pixel;
    std::memcpy(&pixel, p, 4);
    pixel = color.Over(pixel, row.Coverage(x));
    std::memcpy(p, &pixel, 4);
  }
#endif
}

// A band's row split into stretches along its edges, worked out pixel by pixel, and wholly covered
// runs (long ones, and short ones with no edge beside them), one on either side of the hole at
// most.
struct TRowPlan {
  TStretch edges[4];
  TStretch runs[2];
  int edgeCount = 0, runCount = 0;
};

// Long runs are cut to whole steps of `step` pixels (1 leaves them whole): the rest of each goes to
// the edge before it as far as that edge stays within one step, and then to the edge after it.
// The runs then end in no part step, and the edge before one, most often a pixel or two along the
// side of a fill, takes the rest in the step it takes anyway.
TRowPlan Plan(const TBandRow& row, int step) {
  TRowPlan plan;
  // The columns [begin, end) on one side of the hole, of which [fullBegin, fullEnd) lie wholly
  // inside the outer outline and clear of the inner one.
  auto side = [&](int begin, int end, int fullBegin, int fullEnd) {
    fullBegin = std::min(std::max(fullBegin, begin), end);
    fullEnd = std::min(std::max(fullEnd, fullBegin), end);
    if (fullEnd - fullBegin < kLongRun) {
      // A short run with no edge beside it, as along the sides of a box stroked on whole pixels,
      // is laid over as it is: it has no pixel to work out.
      if (end <= begin) return;
      if (fullBegin == begin && fullEnd == end)
        plan.runs[plan.runCount++] = {begin, end};
      else
        plan.edges[plan.edgeCount++] = {begin, end};
      return;
    }
    const int rest = (fullEnd - fullBegin) % step;
    const int before = std::min(rest, std::max(0, step - (fullBegin - begin)));
    fullBegin += before;
    fullEnd -= rest - before;
    if (fullBegin > begin) plan.edges[plan.edgeCount++] = {begin, fullBegin};
    plan.runs[plan.runCount++] = {fullBegin, fullEnd};
    if (end > fullEnd) plan.edges[plan.edgeCount++] = {fullEnd, end};
  };
  if (row.anyEnd <= row.anyBegin) return plan;
  if (row.innerAnyEnd <= row.innerAnyBegin) {
    side(row.anyBegin, row.anyEnd, row.fullBegin, row.fullEnd);
    return plan;
  }
  // Without pixels wholly inside the inner outline, the hole is where its span ends.
  const bool hole = row.innerFullEnd > row.innerFullBegin;
  const int holeBegin = hole ? row.innerFullBegin : row.innerAnyEnd;
  const int holeEnd = hole ? row.innerFullEnd : row.innerAnyEnd;
  side(row.anyBegin, holeBegin, row.fullBegin, std::min(row.fullEnd, row.innerAnyBegin));
  side(holeEnd, row.anyEnd, std::max(row.fullBegin, row.innerAnyEnd), row.fullEnd);
  return plan;
}

// Lays `color` over one band's row of the block.
void OverRow(std::uint8_t* line, int x0, int x1, const TBandRow& row, TBandLanes& lanes,
             const TSolidColor& color, bool wide) {
  const TRowPlan plan = Plan(row, wide ? 8 : 1);
  for (int i = 0; i < plan.runCount; ++i)
    color.OverRun(line + 4 * std::ptrdiff_t(plan.runs[i].begin - x0),
                  std::size_t(plan.runs[i].end - plan.runs[i].begin),
                  wide ? TVectors::Widest : TVectors::Baseline);
  if (plan.edgeCount == 0) return;
  if (wide) {
    OverEdgesWide(line, x0, x1, row, plan.edges, plan.edgeCount, color.Pixel());
    return;
  }
#if BRINDLOW_SSE2
  lanes.SetRow(row);
#endif
  for (int i = 0; i < plan.edgeCount; ++i)
    OverEdges(line, x0, x1, plan.edges[i].begin, plan.edges[i].end, row, lanes, color);
}

}  // namespace

void CompositeBands(std::uint8_t* pixels, int stride, int x0, int y0, int width, int height,
                    std::span<const TSolidBand> bands, TVectors vectors) {
  if (width <= 0 || height <= 0) return;
  // Kept from call to call on each thread, with the memory of the bands' rows: a frame of an
  // animation composites a few shapes, a hundred frames a second.
  thread_local std::vector<TBand> shapes;
  thread_local std::vector<TBandLanes> lanes;
  if (shapes.size() < bands.size()) shapes.resize(bands.size());
  for (std::size_t i = 0; i < bands.size(); ++i)
    shapes[i].Reset(bands[i].outer, bands[i].inner, x0, y0, width, height);
  lanes.clear();
  for (std::size_t i = 0; i < bands.size(); ++i) lanes.emplace_back(shapes[i]);
  TBandRow row;
  const bool wide = vectors == TVectors::Widest && HasWideVectors();

  // Row by row, each band over the row in turn: the pixels a row's bands share are still at hand
  // for the next band, and the result is that of one band after the other over the whole block.
  for (int r = 0; r < height; ++r) {
    std::uint8_t* line = pixels + std::ptrdiff_t(r) * stride;
    for (std::size_t i = 0; i < bands.size(); ++i) {
      shapes[i].Row(y0 + r, row);
      OverRow(line, x0, x0 + width, row, lanes[i], bands[i].color, wide);
    }
  }
}

}  // namespace ui::render
