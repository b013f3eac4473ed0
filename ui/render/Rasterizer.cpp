#include "ui/render/Rasterizer.h"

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

// Adds a piece that stays within three cells from `first` on and touches `n` of them (2 or 3;
// the third addition is 0 for 2), marking them; the marks may run into the next word.
inline void AddNarrow(float* a, std::uint64_t* marks, int first, int n, float add0, float add1,
                      float add2) {
  a[first] += add0;
  a[first + 1] += add1;
  a[first + 2] += add2;
  const std::uint64_t touched = (std::uint64_t(1) << n) - 1;
  const int bit = first & 63;
  marks[first >> 6] |= touched << bit;
  if (bit > 64 - n) marks[(first >> 6) + 1] |= touched >> (64 - bit);
}

// Adds a piece that touches four cells or more, from `x` to `xnext` with the signed height `d`:
// cells x0i .. x1i - 1 are crossed and x1i takes the rest of the cover, all marked at once.
inline void AddWide(float* a, std::uint64_t* marks, float x, float xnext, float d) {
  const float x0 = std::min(x, xnext), x1 = std::max(x, xnext);
  const int x0i = Floor(x0);
  const float x0floor = float(x0i);
  const int x1i = Ceil(x1);
  for (int b = x0i; b <= x1i;) {
    const int n = std::min(64 - (b & 63), x1i + 1 - b);
    marks[b >> 6] |= (n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1) << (b & 63);
    b += n;
  }
  const float s = 1 / (x1 - x0);
  const float x0f = x0 - x0floor;
  const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
  const float x1f = x1 - float(x1i) + 1;
  const float am = 0.5f * s * x1f * x1f;
  const float a1 = s * (1.5f - x0f);
  a[x0i] += d * a0;
  a[x0i + 1] += d * (a1 - a0);
  for (int xi = x0i + 2; xi < x1i - 1; ++xi) a[xi] += d * s;
  const float a2 = a1 + float(x1i - x0i - 3) * s;
  a[x1i - 1] += d * (1 - a2 - am);
  a[x1i] += d * am;
}

// Adds one row's piece, from `x` to `xnext` with the signed height `d`.
[[gnu::always_inline]] inline void AddPiece(float* a, std::uint64_t* marks, float x, float xnext,
                                            float d) {
  const TPiece piece = PieceInRow(x, xnext, d);
  if (piece.cells == 0) return AddWide(a, marks, x, xnext, d);
  AddNarrow(a, marks, piece.first, piece.cells, piece.add[0], piece.add[1], piece.add[2]);
}

}  // namespace

void TRasterizer::Begin(int x0, int y0, int x1, int y1, int layers) {
  x0_ = x0;
  y0_ = y0;
  width_ = std::max(0, x1 - x0);
  height_ = std::max(0, y1 - y0);
  layers_ = std::clamp(layers, 1, kMaxLayers);
  edges_.clear();
  // Every sweep leaves its cells and marks clear, so they can be laid out anew at no cost.
  stride_ = std::size_t(width_) + 5;
  words_ = (std::size_t(width_) + 2 + 63) / 64;
  const std::size_t rowBytes = (stride_ * std::size_t(layers_)) * sizeof(float) + words_ * 8;
  // Whole groups of four rows (AddPieces), however few fit, and no more than there are.
  const std::size_t fit = std::min(kBandBytes / rowBytes, std::size_t(height_) + 3);
  bandRows_ = int(std::max<std::size_t>(4, fit / 4 * 4));
  plane_ = stride_ * std::size_t(bandRows_);
  const std::size_t cells = plane_ * std::size_t(layers_);
  if (cells_.size() < cells) cells_.resize(cells);
  if (touched_.size() < words_ * std::size_t(bandRows_))
    touched_.resize(words_ * std::size_t(bandRows_));
}

void TRasterizer::Clear() {
  edges_.clear();
}

void TRasterizer::AddLine(double ax, double ay, double bx, double by, int layer) {
  if (width_ == 0 || height_ == 0 || layer < 0 || layer >= layers_) return;
  // Into the rasterizer's own coordinates, where its pixels start at 0.
  ax -= x0_;
  bx -= x0_;
  ay -= y0_;
  by -= y0_;
  const double w = width_, h = height_;
  // Most segments lie within the pixels: nothing to cut. (Not-a-number fails every comparison.)
  if (ax >= 0 && ax <= w && bx >= 0 && bx <= w && ay >= 0 && ay <= h && by >= 0 && by <= h)
    return AddClipped(float(ax), float(ay), float(bx), float(by), layer);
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

bool TRasterizer::AddPieces(TEdge& e, int bandTop, int end) {
  // From the top down: the first row from where the segment starts to its lower edge, whole rows,
  // then the last row's part (the one row, when it starts and ends in one). Where it enters and
  // leaves a row is worked out from its ends, so that it does not depend on how the rows were
  // taken; a row starts where the one above ended, which is the same arithmetic.
  end = std::min(end, e.lastRow + 1);
  const TSlope& s = e.slope;
  auto at = [&s](float y) { return std::clamp(s.ax + (y - s.ay) * s.dxdy, 0.0f, s.right); };
  float* cells =
      cells_.data() + plane_ * std::size_t(e.layer) + std::size_t(e.row - bandTop) * stride_;
  std::uint64_t* marks = touched_.data() + std::size_t(e.row - bandTop) * words_;
  float x = at(std::max(s.top, float(e.row)));
  // Groups of four rows pay where a segment is long and steep enough to cross at most three cells
  // in most rows, as a box's sides are; a curve's short segments go row by row. The groups start
  // at multiples of four, so that they never straddle two bands.
  const bool inFours = e.lastRow - e.row >= 7 && std::fabs(s.dxdy) <= 2;
  TPieces p;
  while (e.row < end) {
    if (!inFours || end - e.row < 4 || e.row % 4 != 0) {
      const float t = std::max(s.top, float(e.row)), b = std::min(s.bottom, float(e.row + 1));
      const float xnext = at(b);
      AddPiece(cells, marks, x, xnext, (b - t) * s.dir);
      x = xnext;
      ++e.row;
      cells += stride_;
      marks += words_;
      continue;
    }
    TPieceLanes::Four(s, e.row, p);
    for (int k = 0; k < 4; ++k, cells += stride_, marks += words_) {
      const int n = p.cells[k];
      if (n == 0) {
        AddWide(cells, marks, p.enter[k], p.leave[k], p.height[k]);
        continue;
      }
      AddNarrow(cells, marks, p.first[k], n, p.add[0][k], p.add[1][k], p.add[2][k]);
    }
    x = p.leave[3];
    e.row += 4;
  }
  return e.row > e.lastRow;
}

}  // namespace ui::render
