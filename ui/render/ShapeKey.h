#pragma once
// How the fast renderer knows a shape it has drawn before: by everything what it keeps of the shape
// depends on, as bytes, compared byte by byte. Nothing the scene says is trusted to mean
// "unchanged", so nothing kept can be stale; a shape that changes is simply a new one.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/base/Affine.h"
#include "ui/base/Geometry.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Outline.h"

namespace ui::render {

// The bytes of a key.
class TKeyWriter {
 public:
  template <class T>
  void Put(const T& value) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  void Put(const TRectF& r) {
    Put(r.Left);
    Put(r.Top);
    Put(r.Right);
    Put(r.Bottom);
  }
  // An outline: its kind, rectangle, radii, corners and sides, and for a path its figures.
  void Put(const TOutline& outline) {
    Put(outline.Kind());
    Put(outline.Rect());
    Put(outline.DrawnRadiusX());
    Put(outline.DrawnRadiusY());
    Put(outline.Corners());
    Put(outline.Bevel());
    Put(outline.Sides());
    if (outline.Kind() != TOutline::TKind::Path) return;
    const TPath& path = outline.Figures();
    Put(path.Verbs().size());
    for (TPath::TVerb v : path.Verbs()) Put(v);
    for (const TPointF& p : path.Points()) {
      Put(p.X);
      Put(p.Y);
    }
  }
  std::vector<std::uint8_t> bytes;
};

// What a shape's coverage depends on, and so the key it is kept by: its outline, which of fill
// and stroke are drawn, the pen (width, joins, caps, dashes), the transform and the image's size.
std::vector<std::uint8_t> ShapeKey(const TOutline& outline, bool filled, const TStrokeBrush* stroke,
                                   float width, const TAffine& device, int imageWidth,
                                   int imageHeight);

// What its pixels depend on beyond that: both brushes with their gradients, the gradients' layout
// and the opacity.
std::vector<std::uint8_t> PaintKey(const TBrush* fill, const TStrokeBrush* stroke,
                                   const TRectF& layout, float opacity);

// At most this many bytes are kept of one shape's coverage, and as many of its pixels.
inline constexpr std::size_t kKeptBytes = std::size_t(1) << 20;

}  // namespace ui::render
