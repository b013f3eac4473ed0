#pragma once
// The scanline rasterizer of the fast renderer: exact-area coverage of any figures made of line
// segments, by nonzero winding. The rows are taken four at a time, a strip, the four rows of each
// pixel column side by side (StripArithmetic.h). A segment adds to the columns it crosses, and to
// the one after, how the winding changes there: summed along the row, the changes give each pixel
// the part of it right of the segment times its signed height, and every pixel past it the whole
// height. The columns are taken four at a time, a tile, and only tiles that a segment touched
// are visited: between two of them the coverage stays what it was.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "ui/render/Segment.h"
#include "ui/render/StripArithmetic.h"

namespace ui::render {

class TRasterizer {
 public:
  // Figures of up to this many layers (a shape's fill and its stroke) are swept together.
  static constexpr int kMaxLayers = 2;

  // Starts figures in `layers` layers, limited to the pixels x0 <= x < x1, y0 <= y < y1; room is
  // made for `lines` segments at once (more may come).
  void Begin(int x0, int y0, int x1, int y1, int layers = 1, std::size_t lines = 0);
  // A segment of `layer` in pixel coordinates (pixel (x, y) spans x..x+1, y..y+1). Its direction
  // is its winding: figures add up, and a figure run the other way cancels one run this way.
  void AddLine(double ax, double ay, double bx, double by, int layer = 0);
  // AddLine for each of `segments`, in order.
  void AddLines(std::span<const TSegment> segments, int layer = 0);

  // Hands `sink` the coverage of every pixel that has some in any of the first kLayers layers,
  // rows top down, left to right, as 0..255 per layer (winding of nonzero; exact along edges
  // where the figures of a layer do not overlap): sink.Span(y, x, count, alphas) for runs of one
  // coverage (std::array<std::uint32_t, kLayers>), sink.Mask(y, x, count, masks) for stretches
  // of pixels that edges cross, each with its own (std::array<const std::uint8_t*, kLayers>,
  // null where a layer covers none of them; three bytes past each stretch may be read). kLayers
  // must be the number of layers begun. Then nothing is left for the next Begin.
  template <int kLayers, class TSink>
  void Sweep(TSink&& sink);

 private:
  // Pixels and rows of a tile.
  static constexpr int kTile = 4;
  // Untouched tiles between touched ones that a mask still takes.
  static constexpr int kJoinedTiles = 1;
  // Figures at most this many tiles wide are swept over all their tiles.
  static constexpr int kDenseTiles = 8;
  static_assert(kDenseTiles <= 32, "a row's tiles are bits of an unsigned");

  // A segment from the top down, and the rows it reaches.
  struct TEdge {
    TSlope slope;
    int row, lastRow, layer;
  };
  // What a tile holds for one layer: its pixel k's four rows from 4k on, first the changes of
  // winding that segments leave there, then the coverage of the pixels.
  struct alignas(16) TTileArea {
    float v[16];
  };
  // A strip's touched tiles in order: a stretch of tiles where the coverage changes from pixel to
  // pixel, laid on as a mask, or a tile where it changes at the tile's first pixel and then stays,
  // from where a run starts.
  struct TStretch {
    int first, end;
    bool mask;
    // For a mask, a bit for each row where the layer has some coverage.
    std::array<unsigned, kMaxLayers> rowsCovered;
    // The coverage of each row from the run's first pixel on, or from the pixel after the mask.
    std::array<std::array<std::uint8_t, kTile>, kMaxLayers> run;
  };

  // A segment in the rasterizer's own coordinates, and one that lies within its pixels.
  void AddOne(double ax, double ay, double bx, double by, int layer);
  void AddCut(double ax, double ay, double bx, double by, int layer);
  void AddClipped(float ax, float ay, float bx, float by, int layer);
  void AddWithin(float ax, float ay, float bx, float by, int layer);
  // Puts the segments in the order of their first rows, and otherwise as they came.
  void SortEdges();
  // Adds the changes of winding of the running segments in the strip of rows top .. top + 3 to
  // their layers' tiles, marking the tiles they touch when kMark.
  template <bool kMark>
  void AddToStrip(int top);
  // Marks the tiles of the columns first .. after as touched: crossed where the winding changes
  // within them, changed where it does so only at their first pixel.
  void Mark(int first, int after);
  // Lists the strip's touched tiles and leaves their marks clear.
  void ListStretches();
  // Works out the coverage of the touched tiles of the kLayers layers, and leaves them clear.
  template <int kLayers>
  void CoverTiles();
  // Hands `sink` the coverage of the strip's rows from `top` on, as CoverTiles left it.
  template <int kLayers, class TSink>
  void HandOut(int top, TSink& sink);
  // The same over every tile of the strip: the coverage of all of them, which tiles have some in
  // each row, and which rows have some in each layer.
  struct TDenseRows {
    // For each row, a bit for each tile with some coverage there.
    std::array<unsigned, kTile> tiles;
    std::array<unsigned, kMaxLayers> rowsCovered;
  };
  template <int kLayers>
  TDenseRows CoverAllTiles();
  // Four bytes of a mask, the first the lowest.
  static std::uint32_t FourBytes(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
  }
  template <int kLayers, class TSink>
  void HandOutAll(int top, const TDenseRows& rows, TSink& sink);
  // Leaves nothing of the figures begun.
  void Clear();

  int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0, layers_ = 1, tiles_ = 0;
  std::size_t maskStride_ = 0, words_ = 0;
  // Each layer's tiles (and one past the last, for what segments at the right edge change), one
  // plane after another, and the marks of touched tiles that all layers share. Every sweep leaves
  // them clear.
  std::vector<TTileArea> area_;
  std::vector<std::uint64_t> crossed_, changed_;
  // The coverage of the strip's four rows, maskStride_ bytes each, for each layer one after
  // another.
  std::vector<std::uint8_t> mask_;
  std::vector<TStretch> stretches_;
  std::vector<TEdge> edges_, sorted_, active_;
  std::vector<int> firstRows_;
  // The tiles that the running segments changed in a strip swept over all its tiles.
  int lowTile_ = 0, highTile_ = -1;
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
  SortEdges();
  active_.clear();
  const bool dense = tiles_ <= kDenseTiles;
  std::size_t next = 0;
  for (int top = 0; top < height_; top += kTile) {
    // Rows that no segment reaches are passed over.
    if (active_.empty()) {
      if (next == edges_.size()) break;
      top = std::max(top, edges_[next].row / kTile * kTile);
    }
    while (next < edges_.size() && edges_[next].row < top + kTile)
      active_.push_back(edges_[next++]);
    if (dense) {
      AddToStrip<false>(top);
    } else {
      AddToStrip<true>(top);
    }
    std::erase_if(active_, [&](const TEdge& e) { return e.lastRow < top + kTile; });
    if (dense) {
      const TDenseRows rows = CoverAllTiles<kLayers>();
      HandOutAll<kLayers>(top, rows, sink);
      continue;
    }
    ListStretches();
    CoverTiles<kLayers>();
    HandOut<kLayers>(top, sink);
  }
  edges_.clear();
}

template <int kLayers, class TSink>
void TRasterizer::HandOutAll(int top, const TDenseRows& dense, TSink& sink) {
  // Each row from its first tile with some coverage to its last, as one mask: the pixels between
  // that have none are left as they are, and those wholly covered take the paint itself.
  for (int r = 0; r < kTile && top + r < height_; ++r) {
    const unsigned tiles = dense.tiles[std::size_t(r)];
    if (tiles == 0) continue;
    const int first = std::countr_zero(tiles) * kTile,
              last = (31 - std::countl_zero(tiles)) * kTile;
    // From the first pixel with some coverage to the last, in any layer.
    std::array<const std::uint8_t*, kLayers> rows;
    std::uint32_t head = 0, tail = 0;
    for (int l = 0; l < kLayers; ++l) {
      rows[l] = mask_.data() + (std::size_t(l) * kTile + std::size_t(r)) * maskStride_;
      head |= FourBytes(rows[l] + first);
      tail |= FourBytes(rows[l] + last);
    }
    const int from = first + std::countr_zero(head) / 8;
    const int to = std::min(last + 4 - std::countl_zero(tail) / 8, width_);
    // Some coverage past the last pixel alone (a figure cut at the right edge) shows nowhere.
    if (to <= from) continue;
    std::array<const std::uint8_t*, kLayers> shown;
    for (int l = 0; l < kLayers; ++l)
      shown[l] = (dense.rowsCovered[std::size_t(l)] >> r & 1) ? rows[l] + from : nullptr;
    sink.Mask(y0_ + top + r, x0_ + from, to - from, shown);
  }
}

template <int kLayers, class TSink>
void TRasterizer::HandOut(int top, TSink& sink) {
  for (int r = 0; r < kTile && top + r < height_; ++r) {
    const int y = y0_ + top + r;
    std::array<const std::uint8_t*, kLayers> rows;
    for (int l = 0; l < kLayers; ++l)
      rows[l] = mask_.data() + (std::size_t(l) * kTile + std::size_t(r)) * maskStride_;
    // The coverage from `runStart` on, until it changes.
    std::array<std::uint32_t, kLayers> alpha{};
    int runStart = 0;
    auto closeRun = [&](int end) {
      end = std::min(end, width_);
      if (end <= runStart) return;
      for (std::uint32_t a : alpha)
        if (a > 0) return sink.Span(y, x0_ + runStart, end - runStart, alpha);
    };
    for (const TStretch& s : stretches_) {
      if (!s.mask) {
        std::array<std::uint32_t, kLayers> next;
        std::uint32_t differ = 0;
        for (int l = 0; l < kLayers; ++l) {
          next[l] = s.run[l][r];
          differ |= next[l] ^ alpha[l];
        }
        if (differ == 0) continue;
        closeRun(s.first * kTile);
        runStart = s.first * kTile;
        alpha = next;
        continue;
      }
      const int from = s.first * kTile, to = std::min(s.end * kTile, width_);
      closeRun(from);
      if (to > from) {
        std::array<const std::uint8_t*, kLayers> shown;
        for (int l = 0; l < kLayers; ++l)
          shown[l] = (s.rowsCovered[l] >> r & 1) ? rows[l] + from : nullptr;
        sink.Mask(y, x0_ + from, to - from, shown);
      }
      runStart = to;
      for (int l = 0; l < kLayers; ++l) alpha[l] = s.run[l][r];
    }
    closeRun(width_);
  }
}

}  // namespace ui::render
