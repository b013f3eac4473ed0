#pragma once
// How the fast renderer knows a shape it has drawn before: by everything what it keeps of the shape
// depends on, as bytes, compared byte by byte. Nothing the scene says is trusted to mean
// "unchanged", so nothing kept can be stale; a shape that changes is simply a new one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "ui/base/Affine.h"
#include "ui/base/Geometry.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Outline.h"

namespace ui::render {

// The bytes of a key, written into room made beforehand (more is made when it runs out), so
// that each value costs a copy of its bytes.
class TKeyWriter {
 public:
  explicit TKeyWriter(std::size_t room) : bytes_(room) {}
  // The same in the room of `bytes`, a key taken before, whose room is used again.
  TKeyWriter(std::vector<std::uint8_t>&& bytes, std::size_t room) : bytes_(std::move(bytes)) {
    if (bytes_.size() < room) bytes_.resize(room);
  }
  template <class T>
  void Put(const T& value) {
    PutBytes(&value, sizeof(T));
  }
  // The values one after another, as many Puts would write them.
  template <class T>
  void PutAll(std::span<const T> values) {
    PutBytes(values.data(), values.size_bytes());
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
    // A caption's path has hundreds of points: written at once, not value by value.
    PutAll(path.Verbs());
    static_assert(sizeof(TPointF) == 2 * sizeof(float), "a point is its X and its Y");
    PutAll(path.Points());
  }
  // How many bytes Put(outline) writes beyond what every outline has: a path's figures.
  static std::size_t FigureBytes(const TOutline& outline) {
    if (outline.Kind() != TOutline::TKind::Path) return 0;
    const TPath& path = outline.Figures();
    return sizeof(std::size_t) + path.Verbs().size_bytes() + path.Points().size_bytes();
  }
  // The key written so far; the writer is done with.
  std::vector<std::uint8_t> Take() {
    bytes_.resize(used_);
    return std::move(bytes_);
  }

 private:
  void PutBytes(const void* from, std::size_t count) {
    if (count > bytes_.size() - used_) bytes_.resize(std::max(2 * bytes_.size(), used_ + count));
    if (count > 0) std::memcpy(bytes_.data() + used_, from, count);
    used_ += count;
  }
  std::vector<std::uint8_t> bytes_;
  std::size_t used_ = 0;
};

// What a shape's coverage depends on, and so the key it is kept by: its outline, which of fill
// and stroke are drawn, the pen (width, joins, caps, dashes), the transform and the image's size.
// Written in the room of `room`, a key no longer needed, when there is one.
std::vector<std::uint8_t> ShapeKey(const TOutline& outline, bool filled, const TStrokeBrush* stroke,
                                   float width, const TAffine& device, int imageWidth,
                                   int imageHeight, std::vector<std::uint8_t> room = {});

// What its pixels depend on beyond that: both brushes with their gradients, the gradients' layout
// and the opacity.
std::vector<std::uint8_t> PaintKey(const TBrush* fill, const TStrokeBrush* stroke,
                                   const TRectF& layout, float opacity,
                                   std::vector<std::uint8_t> room = {});

// At most this many bytes are kept of one shape's coverage, and as many of its pixels.
inline constexpr std::size_t kKeptBytes = std::size_t(1) << 20;

}  // namespace ui::render
