#include "ui/render/DeviceMatrix.h"

#include <cmath>

namespace ui::render {

std::optional<cairo_matrix_t> DeviceMatrix(const TMatrix& local, float scale,
                                           const cairo_matrix_t& base) {
  const double s = scale;
  cairo_matrix_t m;
  // Our matrices keep x' = m11 x + m21 y + m31; Cairo's argument order is xx, yx, xy, yy, x0, y0.
  cairo_matrix_init(&m, local.m11 * s, local.m12 * s, local.m21 * s, local.m22 * s, local.m31 * s,
                    local.m32 * s);
  cairo_matrix_t device;
  cairo_matrix_multiply(&device, &m, &base);
  const double det = device.xx * device.yy - device.yx * device.xy;
  if (!std::isfinite(det) || det == 0 || !std::isfinite(device.x0) || !std::isfinite(device.y0))
    return std::nullopt;
  return device;
}

bool IsAxisAligned(const cairo_matrix_t& m) {
  return m.yx == 0 && m.xy == 0 && m.xx > 0 && m.yy > 0;
}

}  // namespace ui::render
