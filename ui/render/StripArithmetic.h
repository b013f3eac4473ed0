#pragma once
// The arithmetic of the rasterizer's strips of four rows, written once over a type of four floats,
// a lane per row: a TQuad of vector/ (Pick.h says which one the rasterizer takes). Every form of
// it takes the same float operations in the same order and gives the same bits.

#include <algorithm>

#include "ui/render/vector/Pick.h"

namespace ui::render {

// A segment from the top down: x = ax + (y - ay) * dxdy between the rows' `top` and `bottom`,
// adding `dir` (1 or -1) times its height, within the columns 0..right.
struct TSlope {
  float ax, ay, dxdy, dir, top, bottom, right;
};

// A segment's pieces in the four rows of a strip, a lane each: where it starts across the row
// (`low`) and how wide it is, its signed height there, and that over twice the width. `left` and
// `right` bound it in all four rows.
template <class TQ>
struct TStripPiece {
  TQ low, width, height, spread;
  float left, right;
};

// The pieces of `s` in the rows top .. top + 3. Where it enters a row is worked out from its ends,
// as where it leaves the row above, so that a row starts where the one above ended.
template <class TQ>
[[gnu::always_inline]] inline TStripPiece<TQ> PieceInStrip(const TSlope& s, int top) {
  const TQ rows = TQ::Steps(float(top)), one = TQ::Set(1);
  const TQ segTop = TQ::Set(s.top), segBottom = TQ::Set(s.bottom);
  const TQ t = TQ::Min(TQ::Max(rows, segTop), segBottom);
  const TQ b = TQ::Min(TQ::Max(rows + one, segTop), segBottom);
  const TQ ax = TQ::Set(s.ax), ay = TQ::Set(s.ay), dxdy = TQ::Set(s.dxdy);
  const TQ zero = TQ::Set(0), right = TQ::Set(s.right);
  auto at = [&](TQ y) { return TQ::Min(TQ::Max(ax + (y - ay) * dxdy, zero), right); };
  const TQ enter = at(t), leave = at(b);
  TStripPiece<TQ> p;
  p.low = TQ::Min(enter, leave);
  // An upright piece counts as 1e-20 wide, so that its height over its width stays a number.
  p.width = TQ::Max(TQ::Max(enter, leave) - p.low, TQ::Set(1e-20f));
  p.height = (b - t) * TQ::Set(s.dir);
  p.spread = p.height / (p.width + p.width);
  // Without a branch: which way a segment runs is anyone's guess.
  const float first = enter.First(), last = leave.Last();
  p.left = std::min(first, last);
  p.right = std::max(first, last);
  return p;
}

// Adds the piece's changes of winding, column by column from `first` to `first + count`, to
// `columns` (column j's four rows at columns + 4j): the pixels it crosses, `count` of them, and
// the one after, from which on its whole height counts. Summed along the row, they give each
// pixel the part of it right of the segment, times the signed height, in each row.
template <class TQ>
void AddColumns(const TStripPiece<TQ>& p, int first, int count, float* columns) {
  const TQ zero = TQ::Set(0), one = TQ::Set(1);
  // What lies right of the segment and left of the right edge of each column in each row, from
  // how far that edge lies past where the segment starts: nothing left of it, a triangle's worth
  // within it (u the way into it), and past it the height times how far the edge lies past the
  // segment's middle, (u + v) / 2 with v the way past it.
  auto leftOf = [&](const TQ& into) {
    const TQ u = TQ::Max(into, zero), v = TQ::Max(into - p.width, zero);
    return p.spread * TQ::Min(u, p.width) * (u + v);
  };
  // Column j takes the change from the pixel before: its own part less the one before's.
  TQ into = TQ::Set(float(first)) - p.low, before = zero, part = zero;
  float* c = columns + 4 * first;
  for (int j = 0; j < count; ++j, c += 4) {
    into = into + one;
    const TQ after = leftOf(into);
    const TQ own = after - before;
    (TQ::Load(c) + (own - part)).Store(c);
    before = after;
    part = own;
  }
  (TQ::Load(c) + (p.height - part)).Store(c);
}

}  // namespace ui::render
