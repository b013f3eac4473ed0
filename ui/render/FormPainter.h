#pragma once
// Paints a form: the style's background, then the controls in stacking order, only where areas
// were marked, through a renderer.

#include "ui/base/Affine.h"

#include <span>
#include <vector>

#include "ui/base/Geometry.h"
#include "ui/base/Image.h"
#include "ui/render/Areas.h"

namespace ui {
class TForm;
}

namespace ui::render {

class TRenderer;

// Repaints the marked areas `dirty` (logical client coordinates) of `form` into `target`, the
// client area in physical pixels, at `scale` physical pixels per logical pixel.
// Each area is widened to whole physical pixels and limited to the client area; inside their union
// the style's background is laid down opaque, then every visible control whose update area meets
// one of them is drawn (a control before its children, siblings in stacking order) through its
// absolute transform. Nothing outside the areas is touched. Returns the physical rectangles that
// were repainted, for the window to present; empty when nothing was.
std::vector<TRectI> PaintForm(TRenderer& renderer, const TImageView& target, ui::TForm& form,
                              std::span<const TRectF> dirty, float scale);

// The same through the process's renderer (DefaultRenderer).
std::vector<TRectI> PaintForm(const TImageView& target, ui::TForm& form,
                              std::span<const TRectF> dirty, float scale);

}  // namespace ui::render
