#pragma once
// Circles and upright rectangles with solid colours, drawn through coverage masks: one compositing
// step per brush over the shape's pixels, where Cairo's own filling and stroking would hand its
// compositor one short run of pixels after another.

#include <cairo.h>

#include "ui/render/PixelTarget.h"
#include "ui/render/ShapeGeometry.h"

namespace ui {
class TShape;
}

namespace ui::render {

// Draws `shape` as PaintShape would, when it can: with solid brushes and a solid stroke on all
// sides, a circle or a rectangle with rounded corners (all four, circular on the device) under a
// matrix of `cr` that keeps it upright and scales both axes alike, or a plain rectangle whose
// edges, and its mitred stroke's, all lie between whole pixels of the device. Returns false,
// having drawn nothing, for everything else: Cairo draws it.
bool PaintSolidShape(cairo_t* cr, const TShape& shape, const TShapeGeometry& geometry,
                     float opacity);

// The same shapes straight onto `target`'s pixels within its clip, `device` taking the shape's
// local units to the target's pixels: no Cairo call at all. False, having drawn nothing, for
// every other shape.
bool PaintSolidShapeOnPixels(const TPixelTarget& target, const TShape& shape,
                             const TShapeGeometry& geometry, const cairo_matrix_t& device,
                             float opacity);

}  // namespace ui::render
