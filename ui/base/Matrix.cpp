/*
 * Maps rectangles through affine transforms, composes them and inverts them, treating a point as
 * the row vector (x, y, 1), so the left factor of a product acts first.
 */
#include "ui/base/Matrix.h"

#include <algorithm>
#include <cmath>

namespace ui {

TRectF TMatrix::MapRect(const TRectF& r) const {
  const TPointF c[4] = {Map({r.Left, r.Top}), Map({r.Right, r.Top}), Map({r.Right, r.Bottom}),
                        Map({r.Left, r.Bottom})};
  // Seeded from a mapped corner, not from zero, so that the box does not stretch to the origin.
  TRectF out{c[0].X, c[0].Y, c[0].X, c[0].Y};
  for (const TPointF& p : c) {
    out.Left = std::min(out.Left, p.X);
    out.Top = std::min(out.Top, p.Y);
    out.Right = std::max(out.Right, p.X);
    out.Bottom = std::max(out.Bottom, p.Y);
  }
  return out;
}

TMatrix TMatrix::operator*(const TMatrix& b) const {
  return {m11 * b.m11 + m12 * b.m21,         m11 * b.m12 + m12 * b.m22,
          m21 * b.m11 + m22 * b.m21,         m21 * b.m12 + m22 * b.m22,
          m31 * b.m11 + m32 * b.m21 + b.m31, m31 * b.m12 + m32 * b.m22 + b.m32};
}

std::optional<TMatrix> TMatrix::Inverse() const {
  // Inverted in double: hit testing maps pointer positions through this, and a point exactly on
  // an edge must stay on it.
  const double det = double(m11) * m22 - double(m12) * m21;
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  const double i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
  // The inverse shift is the old one taken back through the inverted linear part: scale 2 with
  // shift 10 gives 0.5 and -5, so 3 maps to 16 and back to 3.
  const double i31 = -(m31 * i11 + m32 * i21), i32 = -(m31 * i12 + m32 * i22);
  return TMatrix{float(i11), float(i12), float(i21), float(i22), float(i31), float(i32)};
}

}  // namespace ui
