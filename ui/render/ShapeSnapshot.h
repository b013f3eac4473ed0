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
// with the same look, matrix and opacity: it is drawn then at its own place over two opaque
// backdrops, black and white, in the target's format. It is kept when each of its pixels comes out
// either the same over both, so that copying it gives exactly what drawing it would over any
// opaque backdrop, or as the backdrop itself, which is then left alone. A control
// that lets the backdrop through anywhere (a translucent one, an edge that covers a pixel part
// way) is always drawn, as is one of over a mebibyte.
bool PaintFromSnapshot(const TPixelTarget& target, cairo_format_t format, const TControl& control,
                       const cairo_matrix_t& device, float opacity, const TRectI& bounds,
                       const std::function<void(cairo_t*)>& draw);

}  // namespace ui::render
