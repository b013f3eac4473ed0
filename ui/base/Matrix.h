#pragma once
// A 2D affine transform: x' = m11·x + m21·y + m31, y' = m12·x + m22·y + m32.
// Composition reads left to right: (A * B) applies A first, then B.

#include <optional>

#include "ui/base/Geometry.h"

namespace ui {

struct TMatrix {
  float m11 = 1, m12 = 0;
  float m21 = 0, m22 = 1;
  float m31 = 0, m32 = 0;

  static TMatrix Identity() { return {}; }
  static TMatrix Translation(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }

  bool IsTranslationOnly() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1; }

  TPointF Map(TPointF p) const {
    return {m11 * p.X + m21 * p.Y + m31, m12 * p.X + m22 * p.Y + m32};
  }
  // The axis-aligned box of the four mapped corners of `r`.
  TRectF MapRect(const TRectF& r) const;
  // Applies this, then `then`.
  TMatrix operator*(const TMatrix& then) const;
  // The inverse mapping, or nothing when the transform collapses the plane (a zero scale).
  std::optional<TMatrix> Inverse() const;

  friend bool operator==(const TMatrix&, const TMatrix&) = default;
};

}  // namespace ui
