/*
 * Prepares what writing pixels directly needs: an image surface's memory, and a clip cut into
 * rectangles that do not overlap. The two functions share no state. ImagePixels leaves the clip
 * empty, and since a target holds only a span, the rectangles later put there must outlive it.
 */
#include "ui/render/PixelTarget.h"

#include <algorithm>
#include <utility>

namespace ui::render {

std::vector<TRectI> Disjoint(std::span<const TRectI> rects) {
  std::vector<TRectI> out;
  // Working lists, kept from call to call on each thread as every frame comes here.
  thread_local std::vector<int> edges;
  thread_local std::vector<std::pair<int, int>> runs;
  edges.clear();
  for (const TRectI& r : rects) {
    if (r.width <= 0 || r.height <= 0) continue;
    edges.push_back(r.y);
    edges.push_back(r.y + r.height);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // Between neighbouring edges the covered columns cannot change: (0,0,4,4) and (2,2,4,4) give
  // bands 0-2, 2-4 and 4-6 with columns 0-4, 0-6 and 2-6.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int top = edges[i], bottom = edges[i + 1];
    runs.clear();
    // Height needs no test here: with bottom > top, an empty or negative one cannot span the band.
    for (const TRectI& r : rects)
      if (r.width > 0 && r.y <= top && r.y + r.height >= bottom)
        runs.push_back({r.x, r.x + r.width});
    std::sort(runs.begin(), runs.end());
    for (std::size_t j = 0; j < runs.size();) {
      int left = runs[j].first, right = runs[j].second;
      // Sorted by left end, so comparing with the furthest right suffices; <= also joins runs that
      // merely touch.
      for (++j; j < runs.size() && runs[j].first <= right; ++j)
        right = std::max(right, runs[j].second);
      out.push_back({left, top, right - left, bottom - top});
    }
  }
  return out;
}

std::optional<TPixelTarget> ImagePixels(cairo_surface_t* surface) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
  double dx = 0, dy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(surface, &dx, &dy);
  cairo_surface_get_device_scale(surface, &sx, &sy);
  if (dx != 0 || dy != 0 || sx != 1 || sy != 1) return std::nullopt;
  // Finishes pending Cairo drawing before its memory is accessed directly.
  cairo_surface_flush(surface);
  std::uint8_t* data = cairo_image_surface_get_data(surface);
  if (!data) return std::nullopt;
  return TPixelTarget{data,
                      cairo_image_surface_get_stride(surface),
                      cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface),
                      format == CAIRO_FORMAT_ARGB32,
                      {}};
}

}  // namespace ui::render
