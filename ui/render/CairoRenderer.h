#pragma once
// The reference renderer: everything through Cairo's own filling and stroking.

#include <vector>

#include <cairo.h>

#include "ui/render/Renderer.h"

namespace ui::render {

class TCairoRenderer final : public TRenderer {
 public:
  ~TCairoRenderer() override;

  void Begin(const TImageView& target, std::span<const TRectI> areas) override;
  void Clear(TAlphaColor color) override;
  void Fill(const TOutline& outline, const TBrush& brush, const TRectF& layout, float opacity,
            const TAffine& device) override;
  void Stroke(const TOutline& outline, float width, const TStrokeBrush& brush, const TRectF& layout,
              float opacity, const TAffine& device) override;
  cairo_t* Cairo() override;
  void End() override;

 private:
  // Sets the clip to the areas, once per paint: whole-pixel rectangles let Cairo clip by region,
  // without coverage masks.
  void Clip();
  // Saves the context and makes `device` its matrix.
  void Enter(const TAffine& device);
  void Release();

  // Over the target's pixels from Begin to End.
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::vector<TRectI> areas_;
  bool clipped_ = false;
};

// Appends `path` to `cr`'s current path in its user space.
void AppendPath(cairo_t* cr, const TPath& path);

}  // namespace ui::render
