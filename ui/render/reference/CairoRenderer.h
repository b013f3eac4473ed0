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
  void FillAndStroke(const TOutline& outline, const TBrush* fill, const TStrokeBrush* stroke,
                     float width, const TRectF& layout, float opacity,
                     const TAffine& device) override;
  void End() override;

 private:
  void FillWith(const TOutline& outline, const TBrush& brush, const TRectF& layout, float opacity,
                const TAffine& device);
  void StrokeWith(const TOutline& outline, float width, const TStrokeBrush& brush,
                  const TRectF& layout, float opacity, const TAffine& device);
  // Saves the context and makes `device` its matrix.
  void Enter(const TAffine& device);
  void CopyAreas(const TImageView& from, const TImageView& to) const;
  void Release();

  TImageView target_;
  std::vector<TRectI> areas_;  // disjoint, within the target
  // What Cairo draws on, from Begin to End; kept from paint to paint while the size stays.
  TImage scratch_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Appends `path` to `cr`'s current path in its user space.
void AppendPath(cairo_t* cr, const TPath& path);

}  // namespace ui::render
