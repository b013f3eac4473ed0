#pragma once
// A 2D affine transform in double precision, for drawing: x' = xx·x + xy·y + x0,
// y' = yx·x + yy·y + y0. What the renderers map local units to an image's pixels with; controls
// keep their own transforms in single precision (TMatrix).

#include <cmath>
#include <optional>

#include "ui/base/Matrix.h"

namespace ui {

struct TAffine {
  double xx = 1, yx = 0;
  double xy = 0, yy = 1;
  double x0 = 0, y0 = 0;

  static TAffine Identity() { return {}; }
  static TAffine Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static TAffine Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // A turn by `radians`, clockwise on screen (y grows downwards).
  static TAffine Rotation(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
  }
  // `m` in double precision, each entry as it is.
  static TAffine From(const TMatrix& m) { return {m.m11, m.m12, m.m21, m.m22, m.m31, m.m32}; }

  // Applies this, then `then`.
  TAffine Then(const TAffine& then) const {
    const TAffine& b = then;
    return {xx * b.xx + yx * b.xy, xx * b.yx + yx * b.yy,        xy * b.xx + yy * b.xy,
            xy * b.yx + yy * b.yy, x0 * b.xx + y0 * b.xy + b.x0, x0 * b.yx + y0 * b.yy + b.y0};
  }

  double MapX(double x, double y) const { return xx * x + xy * y + x0; }
  double MapY(double x, double y) const { return yx * x + yy * y + y0; }
  double Determinant() const { return xx * yy - yx * xy; }
  // Whether it keeps axes axis-aligned without mirroring, so that edges can be snapped to whole
  // pixels.
  bool IsAxisAligned() const { return yx == 0 && xy == 0 && xx > 0 && yy > 0; }
  // Whether every entry is finite and the plane does not collapse.
  bool IsInvertible() const {
    const double det = Determinant();
    return std::isfinite(det) && det != 0 && std::isfinite(x0) && std::isfinite(y0);
  }
  std::optional<TAffine> Inverse() const {
    if (!IsInvertible()) return std::nullopt;
    const double det = Determinant();
    const double ixx = yy / det, iyx = -yx / det, ixy = -xy / det, iyy = xx / det;
    return TAffine{ixx, iyx, ixy, iyy, -(ixx * x0 + ixy * y0), -(iyx * x0 + iyy * y0)};
  }

  friend bool operator==(const TAffine&, const TAffine&) = default;
};

}  // namespace ui
