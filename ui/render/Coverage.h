#pragma once
// How much of each pixel a rounded box, or the band between two of them, covers: the alpha mask
// through which a circle or an upright rectangle with solid colours is drawn in one compositing
// step per brush (Cairo's general rasteriser hands its compositor one run of pixels after another,
// which costs several times as much for a translucent colour). Plain arithmetic on a byte buffer.

#include <cstdint>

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

// Writes, for each pixel of the `width` x `height` block whose top-left pixel is (x0, y0), the part
// of it that `outer` covers and `inner` does not, as 0 to 255, to mask[row * stride + column].
// `inner` lies inside `outer`, or is empty. Work is done pixel by pixel only along the edges;
// runs inside and outside are filled whole.
void RasterizeBand(std::uint8_t* mask, int stride, int x0, int y0, int width, int height,
                   const TRoundBox& outer, const TRoundBox& inner);

}  // namespace ui::render
