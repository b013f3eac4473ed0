#pragma once
// A control that Cairo draws (a gradient, say) kept as the pixels it came out as, for the paints
// that follow while it stays as it is. Another control animating over it then repaints it by
// copying rows of pixels instead of filling its gradients again.

#include <cairo.h>

#include <functional>

#include "ui/render/PixelTarget.h"

namespace ui {
class TControl;
}

namespace ui::render {

// Copies `control` onto `target`'s pixels (inside its clip) from the pixels kept of it, and returns
// true; returns false, having drawn nothing, when nothing usable is kept, and the caller draws it.
//
// `draw` draws the control with Cairo under the context's matrix, which is set to `device` (the
// control's local units to the target's pixels); `format` is the target's; `bounds` holds every
// pixel the control may touch. The control is kept from the second paint in a row that finds it
// with the same look, matrix and opacity: it is drawn then at its own place over four opaque
// backdrops (black, white and two of mixed levels) in the target's format. A pixel that comes out
// the same over all of them is copied as it is. One that comes out as the same colour laid over
// each backdrop at the same strength (the edge of a fill or of a stroke alone) is laid over the
// target's pixel with the compositor's own arithmetic. A pixel that comes out as each backdrop is
// left alone. A control with any other pixel is not kept, nor one of over a mebibyte.
bool PaintFromSnapshot(const TPixelTarget& target, cairo_format_t format, const TControl& control,
                       const cairo_matrix_t& device, float opacity, const TRectI& bounds,
                       const std::function<void(cairo_t*)>& draw);

}  // namespace ui::render
