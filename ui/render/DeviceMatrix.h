#pragma once
// The bridge from a control's absolute transform to the matrix Cairo draws with.

#include <cairo.h>

#include <optional>

#include "ui/base/Matrix.h"

namespace ui::render {

// `local` (local -> client logical pixels) scaled to physical pixels and followed by `base` (the
// context's own user space). Nothing when the result collapses the plane or is not finite: Cairo
// would put the whole context into an error state and every later drawing of the paint would be
// lost.
std::optional<cairo_matrix_t> DeviceMatrix(const TMatrix& local, float scale,
                                           const cairo_matrix_t& base);

// Whether `m` keeps axes axis-aligned without mirroring, so that edges can be snapped to whole
// pixels.
bool IsAxisAligned(const cairo_matrix_t& m);

}  // namespace ui::render
