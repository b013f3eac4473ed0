#pragma once
// Paints a form onto a Cairo context: the style's background, then the controls in stacking order,
// only where areas were marked.

#include <cairo.h>

#include <span>
#include <vector>

#include "ui/base/Geometry.h"

namespace ui {
class TForm;
}

namespace ui::render {

// A rectangle of whole physical pixels.
struct TRectI {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const TRectI&, const TRectI&) = default;
};

// Repaints the marked areas `dirty` (logical client coordinates) of `form` onto `cr`, whose user
// space is the client area in physical pixels, at `scale` physical pixels per logical pixel.
// Draws the background and only the controls whose update areas meet the marked areas, clipped to
// them. Returns the physical rectangles that were repainted, for the window to present.
std::vector<TRectI> PaintForm(cairo_t* cr, ui::TForm& form, std::span<const TRectF> dirty,
                              float scale);

}  // namespace ui::render
