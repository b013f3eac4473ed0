#pragma once
// The scanline rasterizer of the fast renderer: exact-area coverage of any figures made of line
// segments, by nonzero winding. Each segment adds, row by row, its signed area to the cells it
// crosses and the rest of its cover to the cell after; a running sum along a row then gives every
// pixel's coverage. Only cells that a segment touched are visited: between two of them the
// coverage stays what it was.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ui::render {

class TRasterizer {
 public:
  // Starts figures limited to the pixels x0 <= x < x1, y0 <= y < y1.
  void Begin(int x0, int y0, int x1, int y1);
  // A segment in pixel coordinates (pixel (x, y) spans x..x+1, y..y+1). Its direction is its
  // winding: figures add up, and a figure run the other way cancels one run this way.
  void AddLine(double ax, double ay, double bx, double by);

  // Hands `sink` the coverage of every pixel that has some, rows top down, left to right, as
  // 0..255 (winding of nonzero; exact along edges where the figures do not overlap):
  // sink.Span(y, x, count, alpha) for runs of one coverage, sink.Mask(y, x, count, alphas) for
  // stretches of pixels that edges cross, each with its own (possibly 0). Then nothing is left for
  // the next Begin.
  template <class TSink>
  void Sweep(TSink&& sink);

 private:
  void AddRowPiece(int row, float x, float xnext, float d);
  float* Row(int row) { return cells_.data() + std::size_t(row) * stride_; }
  void AddClipped(float ax, float ay, float bx, float by);

  int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
  // Two cells beyond the last pixel take what the area arithmetic adds past the right edge.
  std::size_t stride_ = 0, words_ = 0;
  std::vector<float> cells_;
  std::vector<std::uint64_t> touched_;
  std::vector<std::uint8_t> mask_;
};

template <class TSink>
void TRasterizer::Sweep(TSink&& sink) {
  if (mask_.size() < stride_) mask_.resize(stride_);
  std::uint8_t* mask = mask_.data();
  for (int row = 0; row < height_; ++row) {
    std::uint64_t* words = touched_.data() + std::size_t(row) * words_;
    float* cells = Row(row);
    const int y = y0_ + row;
    float sum = 0;
    int maskStart = 0, maskCount = 0;
    auto flush = [&] {
      if (maskCount > 0) sink.Mask(y, x0_ + maskStart, maskCount, mask);
      maskCount = 0;
    };
    // Each touched cell starts a run that lasts to the next one: between them the sum stays.
    int runStart = -1;
    std::uint32_t runAlpha = 0;
    auto emit = [&](int end) {
      if (runStart < 0 || runStart >= width_) return;
      end = std::min(end, width_);
      if (end - runStart == 1) {
        if (maskCount > 0 && maskStart + maskCount != runStart) flush();
        if (maskCount == 0) maskStart = runStart;
        mask[maskCount++] = std::uint8_t(runAlpha);
        return;
      }
      flush();
      if (runAlpha > 0) sink.Span(y, x0_ + runStart, end - runStart, runAlpha);
    };
    for (std::size_t w = 0; w < words_; ++w) {
      while (words[w]) {
        const int x = int(w * 64) + std::countr_zero(words[w]);
        words[w] &= words[w] - 1;
        sum += cells[x];
        cells[x] = 0;
        emit(x);
        runStart = x;
        runAlpha = std::uint32_t(std::min(1.0f, std::fabs(sum)) * 255 + 0.5f);
      }
    }
    emit(width_);
    flush();
  }
}

}  // namespace ui::render
