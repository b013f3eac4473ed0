#pragma once
// What the form painter draws through: fills and strokes of outlines with a brush, an opacity and
// a transform, limited to the areas of one paint. The painter never asks which renderer it talks
// to, and renderers never ask which kind of shape an outline came from.

#include <memory>
#include <span>
#include <string_view>

#include "ui/base/Affine.h"
#include "ui/base/Color.h"
#include "ui/base/Image.h"
#include "ui/render/Areas.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Outline.h"

namespace ui::render {

enum class TRendererKind { Cairo, Fast };

class TRenderer {
 public:
  virtual ~TRenderer() = default;

  // Starts a paint of `target`: nothing outside `areas` (pixels of the target, which may overlap)
  // changes until End. The target's pixels stay the caller's; they must outlive the paint.
  virtual void Begin(const TImageView& target, std::span<const TRectI> areas) = 0;
  // Lays the opaque colour `color` (its alpha is ignored) over every pixel of the areas.
  virtual void Clear(TAlphaColor color) = 0;
  // Fills `outline` (nonzero winding) with `fill` when it is not null, then strokes it with
  // `stroke` when that is not null: what a shape draws, as two operations, so that a translucent
  // stroke lets the fill show through. `device` maps the outline's local units to the target's
  // pixels; a gradient is laid out on `layout` in local units; every colour's alpha is multiplied
  // by `opacity` (0..1); each is composited source-over. The stroke is a pen `width` local units
  // wide centred on the outline, joined, capped and dashed as `stroke` says (a mitre longer than
  // 10 widths is bevelled; dashes in multiples of the width, DashPattern); a box draws only its
  // Sides, each with square ends.
  virtual void FillAndStroke(const TOutline& outline, const TBrush* fill,
                             const TStrokeBrush* stroke, float width, const TRectF& layout,
                             float opacity, const TAffine& device) = 0;
  void Fill(const TOutline& outline, const TBrush& fill, const TRectF& layout, float opacity,
            const TAffine& device) {
    FillAndStroke(outline, &fill, nullptr, 0, layout, opacity, device);
  }
  void Stroke(const TOutline& outline, float width, const TStrokeBrush& stroke,
              const TRectF& layout, float opacity, const TAffine& device) {
    FillAndStroke(outline, nullptr, &stroke, width, layout, opacity, device);
  }
  // Ends the paint; the target's pixels are up to date for whoever reads them next.
  virtual void End() = 0;
};

// A new renderer of that kind. Throws std::logic_error for the reference renderer where the build
// has none (RendererKindFromEnvironment never names it there).
std::unique_ptr<TRenderer> MakeRenderer(TRendererKind kind);

// The kind that the environment variable BRINDLOW_RENDER names: "fast" (also when it is unset or
// empty) or "cairo" where the build has the reference renderer. Throws std::runtime_error naming
// the value for anything else.
TRendererKind RendererKindFromEnvironment();

// The renderer of this process, made at the first call from the environment (above); the windows
// paint through it. Call it at start-up, so that a bad setting is reported there.
TRenderer& DefaultRenderer();

// Throws std::logic_error when no renderer can draw `outline` (a kind it does not know): a shape
// is drawn as what it says it is, or not at all.
void CheckOutlineKind(const TOutline& outline);

}  // namespace ui::render
