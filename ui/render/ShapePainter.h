#pragma once
// Draws a shape (rectangle, circle) in its local coordinates: fill, then stroke.

#include <cairo.h>

namespace ui {
class TShape;
}

namespace ui::render {

// Draws `shape` onto `cr`, whose matrix already maps the shape's local coordinates to the device,
// with every colour's alpha multiplied by `opacity`. Fill and stroke are two separate source-over
// operations on the same outline, so a translucent stroke lets the fill show through.
void PaintShape(cairo_t* cr, const TShape& shape, float opacity);

}  // namespace ui::render
