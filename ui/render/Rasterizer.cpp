#include "ui/render/Rasterizer.h"

#include <bit>
#include <cmath>

#include "ui/render/vector/Pick.h"

namespace ui::render {

namespace {

// floor and ceil of coordinates that are never negative (the segments are clipped to the
// pixels first), without the rounding dance of the general functions.
inline int Floor(float v) {
  return int(v);
}
inline int Ceil(float v) {
  const int i = int(v);
  return float(i) < v ? i + 1 : i;
}

}  // namespace

void TRasterizer::Begin(int x0, int y0, int x1, int y1, int layers, std::size_t lines) {
  x0_ = x0;
  y0_ = y0;
  width_ = std::max(0, x1 - x0);
  height_ = std::max(0, y1 - y0);
  layers_ = std::clamp(layers, 1, kMaxLayers);
  edges_.clear();
  // A new renderer's first shapes make room once for all their edges (the sorted and the running
  // ones too), not once for every doubling. Room for the tiles is made just as each larger shape
  // needs it: twice that at once made the paints after slower, as did room for 512 segments in
  // every new renderer, though both spared allocations.
  edges_.reserve(lines);
  sorted_.reserve(lines);
  active_.reserve(lines);
  auto atLeast = [](auto& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
  };
  // Every sweep leaves its tiles and marks clear, so they can be laid out anew at no cost. One
  // tile past the last takes the winding that segments at the right edge add.
  tiles_ = (width_ + kTile - 1) / kTile;
  const std::size_t tiles = std::size_t(tiles_) + 1;
  words_ = (tiles + 63) / 64;
  maskStride_ = std::size_t(tiles_) * kTile + kTile;
  const std::size_t layerCount = std::size_t(layers_);
  atLeast(area_, tiles * layerCount);
  atLeast(crossed_, words_);
  atLeast(changed_, words_);
  atLeast(mask_, maskStride_ * kTile * layerCount);
}

void TRasterizer::Clear() {
  edges_.clear();
}

void TRasterizer::AddLine(double ax, double ay, double bx, double by, int layer) {
  if (width_ == 0 || height_ == 0 || layer < 0 || layer >= layers_) return;
  AddOne(ax - x0_, ay - y0_, bx - x0_, by - y0_, layer);
}

void TRasterizer::AddLines(std::span<const TSegment> segments, int layer) {
  if (width_ == 0 || height_ == 0 || layer < 0 || layer >= layers_) return;
  // One call for a shape's segments: the most common one, a segment within the pixels, costs
  // little more than its edge.
  const double x0 = x0_, y0 = y0_;
  for (const TSegment& s : segments) AddOne(s.ax - x0, s.ay - y0, s.bx - x0, s.by - y0, layer);
}

[[gnu::always_inline]] inline void TRasterizer::AddOne(double ax, double ay, double bx, double by,
                                                       int layer) {
  const double w = width_, h = height_;
  // Most segments lie within the pixels: nothing to cut. (Not-a-number fails every comparison.)
  if (ax >= 0 && ax <= w && bx >= 0 && bx <= w && ay >= 0 && ay <= h && by >= 0 && by <= h)
    return AddWithin(float(ax), float(ay), float(bx), float(by), layer);
  AddCut(ax, ay, bx, by, layer);
}

void TRasterizer::AddCut(double ax, double ay, double bx, double by, int layer) {
  const double w = width_, h = height_;
  if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) return;
  if (ay == by) return;
  if ((ay <= 0 && by <= 0) || (ay >= height_ && by >= height_)) return;
  // Above and below the rows a segment adds nothing, and its ends may lie further out than a float
  // reaches: it is cut to the rows here, in double.
  if (ay < 0 || by < 0 || ay > h || by > h) {
    const double x0 = ax, y0 = ay, dx = bx - ax, dy = by - ay;
    auto at = [&](double y) { return x0 + dx * ((y - y0) / dy); };
    const double ya = std::clamp(ay, 0.0, h), yb = std::clamp(by, 0.0, h);
    ax = ya == ay ? ax : at(ya);
    bx = yb == by ? bx : at(yb);
    ay = ya;
    by = yb;
    if (!(std::isfinite(ax) && std::isfinite(bx))) return;
  }
  // Right of the pixels a segment changes nothing that is seen; left of them it still covers
  // everything to its right, as a vertical segment on the left edge does.
  if (ax >= w && bx >= w) return;
  if (ax <= 0 && bx <= 0) {
    AddClipped(0, float(ay), 0, float(by), layer);
    return;
  }
  auto crossing = [&](double x) { return ay + (by - ay) * (x - ax) / (bx - ax); };
  if (ax < 0 || bx < 0) {
    const double cy = crossing(0);
    if (ax < 0) {
      AddClipped(0, float(ay), 0, float(cy), layer);
      ax = 0;
      ay = cy;
    } else {
      AddClipped(0, float(cy), 0, float(by), layer);
      bx = 0;
      by = cy;
    }
  }
  if (ax > w || bx > w) {
    const double cy = crossing(w);
    if (ax > w) {
      ax = w;
      ay = cy;
    } else {
      bx = w;
      by = cy;
    }
  }
  AddClipped(float(ax), float(ay), float(bx), float(by), layer);
}

void TRasterizer::AddClipped(float ax, float ay, float bx, float by, int layer) {
  AddWithin(ax, ay, bx, by, layer);
}

[[gnu::always_inline]] inline void TRasterizer::AddWithin(float ax, float ay, float bx, float by,
                                                          int layer) {
  if (ay == by) return;
  // Downwards adds, upwards takes away.
  float dir = 1;
  if (ay > by) {
    std::swap(ax, bx);
    std::swap(ay, by);
    dir = -1;
  }
  const float dxdy = (bx - ax) / (by - ay);
  // Flatter than a float can tell (a height of 1e-40, say): nothing to add.
  if (!std::isfinite(dxdy)) return;
  const float top = std::max(ay, 0.0f), bottom = std::min(by, float(height_));
  if (!(bottom > top)) return;
  const int firstRow = Floor(top), lastRow = Ceil(bottom) - 1;
  edges_.push_back({{ax, ay, dxdy, dir, top, bottom, float(width_)}, firstRow, lastRow, layer});
}

void TRasterizer::SortEdges() {
  // Counted out by first row: as many rows as pixels at most, and no comparisons.
  firstRows_.assign(std::size_t(height_) + 1, 0);
  for (const TEdge& e : edges_) ++firstRows_[std::size_t(e.row) + 1];
  for (std::size_t r = 1; r < firstRows_.size(); ++r) firstRows_[r] += firstRows_[r - 1];
  sorted_.resize(edges_.size());
  for (const TEdge& e : edges_) sorted_[std::size_t(firstRows_[std::size_t(e.row)]++)] = e;
  edges_.swap(sorted_);
}

[[gnu::always_inline]] inline void TRasterizer::Mark(int first, int after) {
  // The winding changes within the tiles of the columns crossed, and within the tile of the
  // column after unless that column starts its tile.
  const int from = first >> 2, to = (after & 3) ? after >> 2 : (after >> 2) - 1;
  if (to >= from) {
    const std::size_t word = std::size_t(from >> 6);
    // Mostly a tile or two, within one word.
    if (std::size_t(to >> 6) == word && to - from < 63) {
      crossed_[word] |= ((std::uint64_t(2) << (to - from)) - 1) << (from & 63);
    } else {
      for (int t = from; t <= to;) {
        const int n = std::min(64 - (t & 63), to + 1 - t);
        crossed_[std::size_t(t >> 6)] |= (n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1)
                                         << (t & 63);
        t += n;
      }
    }
  }
  if ((after & 3) == 0)
    changed_[std::size_t(after >> 8)] |= std::uint64_t(1) << ((after >> 2) & 63);
}

template <bool kMark>
void TRasterizer::AddToStrip(int top) {
  const std::size_t plane = std::size_t(tiles_) + 1;
  int low = tiles_, high = -1;
  for (const TEdge& e : active_) {
    const TStripPiece<TQuad> p = PieceInStrip<TQuad>(e.slope, top);
    // The columns of the pixels it crosses, and the one after; where it runs along a pixel's
    // left edge, only that.
    const int first = Floor(p.left), after = Ceil(p.right);
    AddColumns(p, first, after - first, area_[std::size_t(e.layer) * plane].v);
    if constexpr (kMark) {
      Mark(first, after);
    } else {
      low = std::min(low, first >> 2);
      high = std::max(high, after >> 2);
    }
  }
  lowTile_ = low;
  highTile_ = high;
}

template void TRasterizer::AddToStrip<false>(int);
template void TRasterizer::AddToStrip<true>(int);

void TRasterizer::ListStretches() {
  stretches_.clear();
  // Each run of touched tiles side by side is laid on as one mask, but for a first or last tile
  // where the winding only changes at its first pixel: a run starts there.
  auto crossed = [&](int t) { return (crossed_[std::size_t(t >> 6)] >> (t & 63) & 1) != 0; };
  auto add = [&](int first, int end) {
    if (!crossed(first)) {
      stretches_.push_back({first, first + 1, false, {}, {}});
      if (++first == end) return;
    }
    const int last = end - 1;
    if (crossed(last)) {
      stretches_.push_back({first, end, true, {}, {}});
      return;
    }
    if (last > first) stretches_.push_back({first, last, true, {}, {}});
    stretches_.push_back({last, end, false, {}, {}});
  };
  // Runs a tile apart go together: laying four pixels more on as a mask costs less than a run
  // and another mask.
  int pendingFirst = -1, pendingEnd = -1;
  auto group = [&](int first, int end) {
    if (pendingFirst >= 0 && first - pendingEnd <= kJoinedTiles) {
      pendingEnd = end;
      return;
    }
    if (pendingFirst >= 0) add(pendingFirst, pendingEnd);
    pendingFirst = first;
    pendingEnd = end;
  };
  int start = -1;
  for (std::size_t w = 0; w < words_; ++w) {
    const std::uint64_t bits = crossed_[w] | changed_[w];
    int at = 0;
    while (at < 64) {
      if (start < 0) {
        const std::uint64_t rest = bits >> at;
        if (rest == 0) break;
        at += std::countr_zero(rest);
        start = int(w * 64) + at;
      }
      const std::uint64_t gaps = ~bits >> at;
      if (gaps == 0) break;
      at += std::countr_zero(gaps);
      group(start, int(w * 64) + at);
      start = -1;
    }
  }
  if (start >= 0) group(start, int(words_ * 64));
  if (pendingFirst >= 0) add(pendingFirst, pendingEnd);
  std::fill_n(crossed_.begin(), words_, 0);
  std::fill_n(changed_.begin(), words_, 0);
}

namespace {

// The coverage of a tile's pixels in four rows from `rows` on, `stride` apart, from the winding
// `w` of each row before it and the changes of its columns, which are left clear; `w` becomes the
// winding after it. A bit for each row with some coverage.
[[gnu::always_inline]] inline unsigned CoverTile(float* change, TQuad& w, std::uint8_t* rows,
                                                 std::size_t stride) {
  const TQuad zero = TQuad::Set(0);
  std::array<TQuad, 4> columns;
  for (int k = 0; k < 4; ++k) {
    w = w + TQuad::Load(change + 4 * k);
    zero.Store(change + 4 * k);
    columns[std::size_t(k)] = w;
  }
  return TQuad::TileBytes(columns, rows, stride);
}

}  // namespace

template <int kLayers>
void TRasterizer::CoverTiles() {
  const std::size_t plane = std::size_t(tiles_) + 1, stride = maskStride_;
  TTileArea* const area = area_.data();
  std::uint8_t* const mask = mask_.data();
  const TQuad zero = TQuad::Set(0);
  // The winding of each row so far.
  std::array<TQuad, kLayers> winding;
  winding.fill(zero);
  for (TStretch& s : stretches_) {
    for (int l = 0; l < kLayers; ++l) {
      TQuad w = winding[std::size_t(l)];
      TTileArea* const layer = area + std::size_t(l) * plane;
      if (!s.mask) {
        float* change = layer[s.first].v;
        w = w + TQuad::Load(change);
        zero.Store(change);
      } else {
        unsigned covered = 0;
        std::uint8_t* const rows = mask + std::size_t(l) * kTile * stride;
        for (int t = s.first; t < s.end; ++t)
          covered |= CoverTile(layer[t].v, w, rows + std::size_t(t) * kTile, stride);
        s.rowsCovered[std::size_t(l)] = covered;
      }
      s.run[std::size_t(l)] = TQuad::Bytes(w);
      winding[std::size_t(l)] = w;
    }
  }
}

template void TRasterizer::CoverTiles<1>();
template void TRasterizer::CoverTiles<2>();

template <int kLayers>
TRasterizer::TDenseRows TRasterizer::CoverAllTiles() {
  const std::size_t plane = std::size_t(tiles_) + 1, stride = maskStride_;
  TTileArea* const area = area_.data();
  std::uint8_t* const mask = mask_.data();
  const TQuad zero = TQuad::Set(0);
  TDenseRows rows;
  rows.tiles.fill(0);
  rows.rowsCovered.fill(0);
  for (int l = 0; l < kLayers; ++l) {
    // As CoverTiles takes a stretch: the winding of each row summed column by column. Where that
    // passes over untouched tiles it adds their zeros, which change no sum. Left of the tiles the
    // segments changed there is no coverage, nor right of them where the winding is back to none.
    TQuad w = zero;
    TTileArea* const layer = area + std::size_t(l) * plane;
    std::uint8_t* const bytes = mask + std::size_t(l) * kTile * stride;
    unsigned covered = 0;
    for (int t = lowTile_; t < tiles_; ++t) {
      if (t > highTile_) {
        const std::array<std::uint8_t, 4> past = TQuad::Bytes(w);
        if ((past[0] | past[1] | past[2] | past[3]) == 0) break;
      }
      const unsigned inTile = CoverTile(layer[t].v, w, bytes + std::size_t(t) * kTile, stride);
      covered |= inTile;
      for (int r = 0; r < kTile; ++r) rows.tiles[std::size_t(r)] |= (inTile >> r & 1u) << t;
    }
    // The tile past the last takes what segments at the right edge change, seen by no pixel.
    if (highTile_ >= tiles_)
      for (int k = 0; k < kTile; ++k) zero.Store(layer[tiles_].v + 4 * k);
    rows.rowsCovered[std::size_t(l)] = covered;
  }
  return rows;
}

template TRasterizer::TDenseRows TRasterizer::CoverAllTiles<1>();
template TRasterizer::TDenseRows TRasterizer::CoverAllTiles<2>();

}  // namespace ui::render
