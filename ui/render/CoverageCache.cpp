/*
 * Writes what a shape's coverage depends on into one byte string, leaving out colours and opacity.
 */
#include "ui/render/CoverageCache.h"

namespace ui::render {

std::vector<std::uint8_t> CoverageKey(const TOutline& outline, bool filled,
                                      const TStrokeBrush* stroke, float width,
                                      const TAffine& device, int imageWidth, int imageHeight) {
  TKeyWriter k;
  k.bytes.reserve(128);
  k.Put(outline);
  k.Put(filled);
  // The pen's fields follow only when this flag is set, so a width without a stroke leaves the key
  // unchanged.
  k.Put(stroke != nullptr);
  if (stroke) {
    k.Put(stroke->Dash());
    k.Put(stroke->Join());
    k.Put(stroke->Cap());
    k.Put(width);
  }
  for (double v : {device.xx, device.yx, device.xy, device.yy, device.x0, device.y0}) k.Put(v);
  k.Put(imageWidth);
  k.Put(imageHeight);
  return std::move(k.bytes);
}

}  // namespace ui::render
