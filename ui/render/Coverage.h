#pragma once
// How much of each pixel a rounded box, or the band between two of them, covers: what a circle or
// an upright rectangle with solid colours is drawn with, either as an alpha mask for Cairo or run
// by run straight onto the pixels. Plain arithmetic, no drawing library.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ui::render {

// A box with circular corners, in device pixels. A circle is a square box whose radius is half its
// side. Radii below half a pixel count as square corners.
struct TRoundBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  float radius = 0;
  bool Empty() const { return !(right > left) || !(bottom > top); }
};

// The box grown (or, negative, shrunk) by `dx` on the left and right and `dy` at the top and
// bottom, a rounded box's radius by `dx`: the outline of a stroke of that half width along `box`.
// Square corners stay square (a mitred stroke), and a radius that shrinks below 0 leaves a square
// corner, as the inner edge of a stroke has there.
TRoundBox Grown(const TRoundBox& box, float dx, float dy);

// Coverage of the pixel whose top-left corner is (x, y), 0 to 1: the exact overlap along straight
// edges, and one minus the distance of the pixel's centre past the arc, plus a half, at corners.
float PixelCoverage(const TRoundBox& box, int x, int y);

// A box seen from one row of pixels: PixelCoverage with what depends on the row worked out once.
class TBoxRow {
 public:
  TBoxRow() = default;
  // `radius` is the box's radius as drawn (0 for square corners, at most half its side). Made for
  // every row of a band, here where the caller can build it in place.
  TBoxRow(const TRoundBox& box, float radius, int y)
      : left_(box.left),
        right_(box.right),
        radius_(radius),
        arcLeft_(box.left + radius),
        arcRight_(box.right - radius) {
    const float yc = float(y) + 0.5f;
    if (radius > 0) {
      // Not std::clamp: rounding may leave the bounds of a circle's centre a hair the wrong way.
      const float ccy = std::min(std::max(yc, box.top + radius), box.bottom - radius);
      dy_ = yc - ccy;
      arcRow_ = ccy != yc;
    }
    oy_ = Unit(std::min(float(y + 1), box.bottom) - std::max(float(y), box.top));
  }

  float Coverage(int x) const {
    const float xc = float(x) + 0.5f;
    if (arcRow_) {
      const float ccx = std::min(std::max(xc, arcLeft_), arcRight_);
      if (ccx != xc) {
        const float dx = xc - ccx;
        return Unit(radius_ - std::sqrt(dx * dx + dy_ * dy_) + 0.5f);
      }
    }
    const float ox = std::min(float(x + 1), right_) - std::max(float(x), left_);
    return Unit(ox) * oy_;
  }

  // `v` limited to 0..1 as std::clamp would, but without branches: coverages along an edge jump
  // between inside, outside and in between from one pixel to the next.
  static float Unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

 private:
  // The same coverage, four and eight pixels at a time.
  friend class TBoxRowLanes;
  friend struct TBoxRowWide;

  float left_ = 0, right_ = 0, radius_ = 0;
  float arcLeft_ = 0, arcRight_ = 0;  // the centres of the corner arcs
  float dy_ = 0;                      // from the row's pixel centres to the arcs' centres
  float oy_ = 0;                      // the row's vertical overlap with the box, 0 to 1
  std::int32_t arcRow_ = 0;           // whether the row passes the corners; a word, for copies
};

// A coverage from 0 to 1 as a byte, rounded.
inline std::uint8_t CoverageByte(float coverage) {
  return std::uint8_t(TBoxRow::Unit(coverage) * 255.0f + 0.5f);
}

// One pixel row of a band within the columns of its block: where it covers pixels, and what works
// out how much.
struct TBandRow {
  // Columns [begin, end) where the outer outline covers pixels partly and wholly, and the inner
  // one likewise; an empty span has begin == end. `full` and `innerAny` lie in `any`,
  // `innerFull` in `innerAny`. Pixels outside `any` and inside `innerFull` are not covered;
  // those inside `full` and clear of `innerAny` wholly.
  int anyBegin = 0, anyEnd = 0, fullBegin = 0, fullEnd = 0;
  int innerAnyBegin = 0, innerAnyEnd = 0, innerFullBegin = 0, innerFullEnd = 0;
  // The outlines seen from the row; `inner` only where innerAny is not empty.
  TBoxRow outer, inner;

  // The coverage, 0 to 255, of the pixel in column x, any column of the block.
  std::uint8_t Coverage(int x) const {
    if (x < anyBegin || x >= anyEnd || (x >= innerFullBegin && x < innerFullEnd)) return 0;
    const float o = x >= fullBegin && x < fullEnd ? 1.0f : outer.Coverage(x);
    const float i = x >= innerAnyBegin && x < innerAnyEnd ? inner.Coverage(x) : 0.0f;
    return CoverageByte(o - i);
  }
};

// The part of `outer` that `inner` does not cover, within the block of `width` x `height` pixels
// whose top-left pixel is (x0, y0), row by row. `inner` lies inside `outer`, or is empty.
class TBand {
 public:
  // A band that covers nothing, to be Reset.
  TBand() = default;
  TBand(const TRoundBox& outer, const TRoundBox& inner, int x0, int y0, int width, int height) {
    Reset(outer, inner, x0, y0, width, height);
  }
  // Makes this the band of those arguments, keeping the memory it has where it has enough.
  void Reset(const TRoundBox& outer, const TRoundBox& inner, int x0, int y0, int width, int height);

  // Makes `row` row `y` of the block.
  void Row(int y, TBandRow& row) const {
    const int index = y - y0_;
    if (index < 0 || index >= height_) {
      row = TBandRow{};
      return;
    }
    const std::int32_t* s = spans_.get() + index;
    const std::ptrdiff_t n = stride_;
    row.anyBegin = s[0];
    row.anyEnd = s[n];
    row.fullBegin = s[2 * n];
    row.fullEnd = s[3 * n];
    row.innerAnyBegin = s[4 * n];
    row.innerAnyEnd = s[5 * n];
    row.innerFullBegin = s[6 * n];
    row.innerFullEnd = s[7 * n];
    if (row.anyEnd > row.anyBegin) row.outer = OuterRow(y);
    if (row.innerAnyEnd > row.innerAnyBegin) row.inner = InnerRow(y);
  }

  // The outlines seen from row `y`, as in its TBandRow.
  TBoxRow OuterRow(int y) const { return TBoxRow(outer_, outerRadius_, y); }
  TBoxRow InnerRow(int y) const { return TBoxRow(inner_, innerRadius_, y); }

 private:
  TRoundBox outer_, inner_;
  float outerRadius_ = 0, innerRadius_ = 0;
  int y0_ = 0, height_ = 0;
  // The rows' spans as in TBandRow, worked out for all rows at once (the rows do not wait on one
  // another's square roots): anyBegin of every row, then anyEnd, and so on, `stride_` apart.
  // Each row is written before it is read, so the rows are not set to zero first.
  std::unique_ptr<std::int32_t[]> spans_;
  std::size_t capacity_ = 0;
  int stride_ = 0;
};

// Writes, for each pixel of the `width` x `height` block whose top-left pixel is (x0, y0), the part
// of it that `outer` covers and `inner` does not, as 0 to 255, to mask[row * stride + column].
// `inner` lies inside `outer`, or is empty. Work is done pixel by pixel only along the edges;
// runs inside and outside are filled whole.
void RasterizeBand(std::uint8_t* mask, int stride, int x0, int y0, int width, int height,
                   const TRoundBox& outer, const TRoundBox& inner);

}  // namespace ui::render
