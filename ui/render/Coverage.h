#pragma once
// How much of each pixel a rounded box, or the band between two of them, covers: what a circle or
// an upright rectangle with solid colours is drawn with, either as an alpha mask for Cairo or run
// by run straight onto the pixels. Plain arithmetic, no drawing library.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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
  // `radius` is the box's radius as drawn (0 for square corners, at most half its side).
  TBoxRow(const TRoundBox& box, float radius, int y);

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
  friend struct TBoxRowLanes;  // the same coverage, four pixels at a time

  float left_ = 0, right_ = 0, radius_ = 0;
  float arcLeft_ = 0, arcRight_ = 0;  // the centres of the corner arcs
  float dy_ = 0;                      // from the row's pixel centres to the arcs' centres
  float oy_ = 0;                      // the row's vertical overlap with the box, 0 to 1
  bool arcRow_ = false;               // whether the row passes the corners
};

// A coverage from 0 to 1 as a byte, rounded.
inline std::uint8_t CoverageByte(float coverage) {
  return std::uint8_t(TBoxRow::Unit(coverage) * 255.0f + 0.5f);
}

// A run of pixels [begin, end) in a row, wholly covered or along an edge.
struct TCoverRun {
  int begin, end;
  bool full;
};

// One pixel row of a band within some columns of its block: where it covers pixels, and what
// works out how much. Left without initial values: one serves row after row, filled as far as
// used.
struct TBandRow {
  // The most runs a row can have: an edge, a full run and an edge on either side of the hole.
  static constexpr int kMaxRuns = 6;

  // The runs, left to right, none empty, none overlapping; pixels outside them are not covered.
  TCoverRun runs[kMaxRuns];
  int count = 0;
  // Columns [begin, end) where the outer outline covers pixels partly and wholly, and the inner
  // one likewise; an empty span has begin == end. The inner spans lie in `any`, `innerFull` in
  // `innerAny`, `full` in `any`.
  int anyBegin, anyEnd, fullBegin, fullEnd;
  int innerAnyBegin, innerAnyEnd, innerFullBegin, innerFullEnd;
  // The outlines seen from the row; `inner` only where innerAny is not empty.
  TBoxRow outer, inner;

  // The coverage, 0 to 255, of the pixel in column x, any column of the block: 0 outside the runs,
  // 255 in full runs.
  std::uint8_t Coverage(int x) const {
    if (x < anyBegin || x >= anyEnd || (x >= innerFullBegin && x < innerFullEnd)) return 0;
    const float o = x >= fullBegin && x < fullEnd ? 1.0f : outer.Coverage(x);
    const float i = x >= innerAnyBegin && x < innerAnyEnd ? inner.Coverage(x) : 0.0f;
    return CoverageByte(o - i);
  }
};

// The part of `outer` that `inner` does not cover, over the pixel rows [y0, y0 + height), row by
// row. `inner` lies inside `outer`, or is empty.
class TBand {
 public:
  TBand(const TRoundBox& outer, const TRoundBox& inner, int y0, int height);

  // Makes `row` row `y` of the band's rows, within the columns [from, to).
  void Row(int y, int from, int to, TBandRow& row) const;

 private:
  // A row's columns where each outline covers pixels partly (level +0.5) and wholly (-0.5).
  struct TLevels {
    int anyBegin, anyEnd, fullBegin, fullEnd;
    int innerAnyBegin, innerAnyEnd, innerFullBegin, innerFullEnd;
  };

  TRoundBox outer_, inner_;
  float outerRadius_ = 0, innerRadius_ = 0;
  bool hasOuter_ = false, hasInner_ = false;
  int y0_ = 0;
  // Worked out for all rows at once: the rows do not wait on one another's square roots.
  std::vector<TLevels> levels_;
};

// Writes, for each pixel of the `width` x `height` block whose top-left pixel is (x0, y0), the part
// of it that `outer` covers and `inner` does not, as 0 to 255, to mask[row * stride + column].
// `inner` lies inside `outer`, or is empty. Work is done pixel by pixel only along the edges;
// runs inside and outside are filled whole.
void RasterizeBand(std::uint8_t* mask, int stride, int x0, int y0, int width, int height,
                   const TRoundBox& outer, const TRoundBox& inner);

}  // namespace ui::render
