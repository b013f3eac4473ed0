#pragma once
// The reference renderer: everything through Cairo's own filling and stroking.

#include <vector>

#include "ui/render/Renderer.h"

namespace ui::render {

class TCairoRenderer final : public TRenderer {
 public:
  ~TCairoRenderer() override;

  void Begin(cairo_t* cr, std::span<const TRectI> areas) override;
  void Clear(TAlphaColor color) override;
  void Fill(const TOutline& outline, const TBrush& brush, const TRectF& layout, float opacity,
            const cairo_matrix_t& device) override;
  void Stroke(const TOutline& outline, float width, const TStrokeBrush& brush, const TRectF& layout,
              float opacity, const cairo_matrix_t& device) override;
  cairo_t* Cairo() override;
  void End() override;

 private:
  // Sets the clip to the areas, once per paint: whole-pixel rectangles let Cairo clip by region,
  // without coverage masks.
  void Clip();
  // Saves the context and makes `device` (after the context's own matrix) its matrix.
  void Enter(const cairo_matrix_t& device);

  cairo_t* cr_ = nullptr;
  std::vector<TRectI> areas_;
  cairo_matrix_t base_{};
  bool clipped_ = false;
};

// Appends `path` to `cr`'s current path in its user space.
void AppendPath(cairo_t* cr, const TPath& path);

}  // namespace ui::render
