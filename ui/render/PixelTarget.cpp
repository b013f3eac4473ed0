#include "ui/render/PixelTarget.h"

namespace ui::render {

std::optional<TPixelTarget> ImagePixels(cairo_surface_t* surface, std::span<const TRectI> clip) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
  double dx = 0, dy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(surface, &dx, &dy);
  cairo_surface_get_device_scale(surface, &sx, &sy);
  if (dx != 0 || dy != 0 || sx != 1 || sy != 1) return std::nullopt;
  cairo_surface_flush(surface);
  std::uint8_t* data = cairo_image_surface_get_data(surface);
  if (!data) return std::nullopt;
  return TPixelTarget{data,
                      cairo_image_surface_get_stride(surface),
                      cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface),
                      format == CAIRO_FORMAT_ARGB32,
                      clip};
}

}  // namespace ui::render
