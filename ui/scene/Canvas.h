#pragma once
// What a control draws, said to whoever draws it: outlines filled and stroked with brushes. The
// form's painter hands each control it draws a canvas; the control never learns what lies behind
// it, and the painter never asks which class the control is.

#include "ui/base/Affine.h"
#include "ui/base/Geometry.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Outline.h"

namespace ui {

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  // The control's local units -> the target's physical pixels: its absolute transform at the
  // window's scale. A control that keeps its edges on whole pixels works out where they fall with
  // it, and draws in pixels with the identity.
  virtual const TAffine& Device() const = 0;

  // Fills `outline` (nonzero winding) with `fill` when it is not null, then strokes it with
  // `stroke` when that is not null, a pen `width` units wide centred on it: what a shape draws.
  // `device` maps the outline's units to the target's pixels (Device() for local units); a
  // gradient is laid out on `layout` in the same units; every colour's alpha is multiplied by
  // `opacity` (0..1). Each is composited source-over onto what is already drawn.
  virtual void FillAndStroke(const TOutline& outline, const TBrush* fill,
                             const TStrokeBrush* stroke, float width, const TRectF& layout,
                             float opacity, const TAffine& device) = 0;

  void Fill(const TOutline& outline, const TBrush& fill, const TRectF& layout, float opacity,
            const TAffine& device) {
    FillAndStroke(outline, &fill, nullptr, 0, layout, opacity, device);
  }
  void Stroke(const TOutline& outline, const TStrokeBrush& stroke, float width,
              const TRectF& layout, float opacity, const TAffine& device) {
    FillAndStroke(outline, nullptr, &stroke, width, layout, opacity, device);
  }
};

}  // namespace ui
