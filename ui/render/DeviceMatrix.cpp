/*
 * Scales all six matrix entries, translation included, in double precision: at scale 1.5 an offset
 * of 10 becomes 15.
 */
#include "ui/render/DeviceMatrix.h"

namespace ui::render {

std::optional<TAffine> DeviceMatrix(const TMatrix& local, float scale) {
  const double s = scale;
  const TAffine device{local.m11 * s, local.m12 * s, local.m21 * s,
                       local.m22 * s, local.m31 * s, local.m32 * s};
  if (!device.IsInvertible()) return std::nullopt;
  return device;
}

}  // namespace ui::render
