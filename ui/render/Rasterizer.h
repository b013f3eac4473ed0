#pragma once
// The scanline rasterizer of the fast renderer: exact-area coverage of any figures made of line
// segments, by nonzero winding. Each segment adds, row by row, its signed area to the cells it
// crosses and the rest of its cover to the cell after; a running sum along a row then gives every
// pixel's coverage. Only cells that a segment touched are visited: between two of them the
// coverage stays what it was. The segments are kept until the sweep, which takes the rows a band
// at a time: the band's cells stay in the first-level cache while they are added to and summed.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "ui/render/CellLanes.h"
#include "ui/render/PieceLanes.h"

namespace ui::render {

class TRasterizer {
 public:
  // Figures of up to this many layers (a shape's fill and its stroke) are swept together.
  static constexpr int kMaxLayers = 2;

  // Starts figures in `layers` layers, limited to the pixels x0 <= x < x1, y0 <= y < y1.
  void Begin(int x0, int y0, int x1, int y1, int layers = 1);
  // A segment of `layer` in pixel coordinates (pixel (x, y) spans x..x+1, y..y+1). Its direction
  // is its winding: figures add up, and a figure run the other way cancels one run this way.
  void AddLine(double ax, double ay, double bx, double by, int layer = 0);

  // Hands `sink` the coverage of every pixel that has some in any of the first kLayers layers,
  // rows top down, left to right, as 0..255 per layer (winding of nonzero; exact along edges
  // where the figures of a layer do not overlap): sink.Span(y, x, count, alphas) for runs of one
  // coverage (std::array<std::uint32_t, kLayers>), sink.Mask(y, x, count, masks) for stretches
  // of pixels that edges cross, each with its own (std::array<const std::uint8_t*, kLayers>,
  // null where a layer covers none of them). kLayers must be the number of layers begun. Then
  // nothing is left for the next Begin.
  template <int kLayers, class TSink>
  void Sweep(TSink&& sink);

 private:
  // Untouched cells between touched ones that the sweep still takes into one mask.
  static constexpr int kJoinedGap = 4;
  // About the bytes of cells and marks of a band.
  static constexpr std::size_t kBandBytes = 16 * 1024;

  // A segment from the top down, and how far down its pieces have been added.
  struct TEdge {
    TSlope slope;
    int row, lastRow, layer;
  };

  void AddClipped(float ax, float ay, float bx, float by, int layer);
  // Puts the segments in the order of their first rows, and otherwise as they came: each cell
  // takes its pieces in the same order however the rows fall into bands.
  void SortEdges();
  // Adds the pieces of `edge` in its rows before `end` to the band that starts at row
  // `bandTop`; true when it has none left.
  bool AddPieces(TEdge& edge, int bandTop, int end);
  // Hands `sink` the coverage of one row, whose cells and marks are the band's row `inBand`, and
  // leaves them clear.
  template <int kLayers, class TSink>
  void SweepRow(int row, int inBand, TSink& sink);
  // Leaves nothing of the figures begun.
  void Clear();

  int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0, layers_ = 1, bandRows_ = 1;
  // Two cells beyond the last pixel take what the area arithmetic adds past the right edge, and
  // three more let the sweep read any stretch in whole groups of four (CellLanes.h).
  // The layers' cells of a band lie one plane after another; all layers share the marks of
  // touched cells. Every sweep leaves them clear.
  std::size_t stride_ = 0, words_ = 0, plane_ = 0;
  std::vector<float> cells_;
  std::vector<std::uint64_t> touched_;
  std::vector<std::uint8_t> mask_;
  std::vector<TEdge> edges_, sorted_, active_;
  std::vector<int> firstRows_;
};

template <int kLayers, class TSink>
void TRasterizer::Sweep(TSink&& sink) {
  static_assert(kLayers >= 1 && kLayers <= kMaxLayers);
  // A layer left out would leave its figures for the next ones: they are dropped, and the sweep
  // refused.
  if (kLayers != layers_) {
    Clear();
    throw std::logic_error("a sweep must take every layer that was begun");
  }
  if (mask_.size() < kLayers * stride_) mask_.resize(kLayers * stride_);
  SortEdges();
  active_.clear();
  std::size_t next = 0;
  for (int bandTop = 0; bandTop < height_;) {
    // Rows that no segment reaches are passed over.
    if (active_.empty()) {
      if (next == edges_.size()) break;
      bandTop = std::max(bandTop, edges_[next].row / 4 * 4);
    }
    const int bandEnd = std::min(height_, bandTop + bandRows_);
    while (next < edges_.size() && edges_[next].row < bandEnd) active_.push_back(edges_[next++]);
    std::erase_if(active_, [&](TEdge& e) { return AddPieces(e, bandTop, bandEnd); });
    for (int row = bandTop; row < bandEnd; ++row) SweepRow<kLayers>(row, row - bandTop, sink);
    bandTop = bandEnd;
  }
  edges_.clear();
}

template <int kLayers, class TSink>
void TRasterizer::SweepRow(int row, int inBand, TSink& sink) {
  // Each layer's coverage of a stretch, written here and handed to the sink to read.
  std::array<std::uint8_t*, kLayers> out;
  std::array<const std::uint8_t*, kLayers> masks;
  for (int l = 0; l < kLayers; ++l) masks[l] = out[l] = mask_.data() + l * stride_;
  std::uint64_t* words = touched_.data() + std::size_t(inBand) * words_;
  std::array<float*, kLayers> cells;
  for (int l = 0; l < kLayers; ++l) cells[l] = cells_.data() + l * plane_ + inBand * stride_;
  const int y = y0_ + row;
  std::array<float, kLayers> sum{};
  // The coverage that the last touched cell left, from `runStart` to the next touched cell.
  std::array<std::uint32_t, kLayers> alpha{};
  int runStart = 0;
  auto closeRun = [&](int end) {
    end = std::min(end, width_);
    if (end <= runStart) return;
    for (std::uint32_t a : alpha)
      if (a > 0) return sink.Span(y, x0_ + runStart, end - runStart, alpha);
  };
  for (std::size_t w = 0; w < words_; ++w) {
    std::uint64_t bits = words[w];
    words[w] = 0;
    while (bits) {
      // A stretch of touched cells side by side, with those a few cells further on: one
      // coverage each, laid on as one mask. The cells between keep the coverage before them,
      // and laying them with the rest costs less than a run and a mask more.
      const int first = std::countr_zero(bits);
      int end = first + std::countr_one(bits >> first);
      while (end < 64 && (bits >> end) != 0) {
        const std::uint64_t rest = bits >> end;
        const int gap = std::countr_zero(rest);
        if (gap > kJoinedGap) break;
        end += gap + std::countr_one(rest >> gap);
      }
      bits = end == 64 ? 0 : bits & (~std::uint64_t(0) << end);
      const int x = int(w * 64) + first, n = end - first;
      closeRun(x);
      std::array<const std::uint8_t*, kLayers> shown = masks;
      for (int l = 0; l < kLayers; ++l) {
        if (TCells::Sum(cells[l] + x, out[l], n, sum[l]) == 0) shown[l] = nullptr;
        alpha[l] = out[l][n - 1];
      }
      const int count = std::min(n, width_ - x);
      if (count > 0) sink.Mask(y, x0_ + x, count, shown);
      runStart = x + n;
    }
  }
  closeRun(width_);
}

}  // namespace ui::render
