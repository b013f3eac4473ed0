#pragma once
// From a control's absolute transform to the matrix that maps its local units to an image's
// pixels.

#include <optional>

#include "ui/base/Affine.h"
#include "ui/base/Matrix.h"

namespace ui::render {

// `local` (local -> client logical pixels) scaled to physical pixels. Nothing when the result
// collapses the plane or is not finite: there is nothing to see, and no renderer could map back.
std::optional<TAffine> DeviceMatrix(const TMatrix& local, float scale);

}  // namespace ui::render
