/*
 * Turns a shape's drawing inputs into a byte string and keeps a small table of entries under such
 * strings, with pixels that can be pasted back. Find looks up or makes the entry, Take fills it by
 * comparing two trial drawings, and CopyOnto pastes the runs that Take recorded. The reference
 * that Find returns holds only until the next Find, which may grow the table or give the slot to
 * another key.
 */
#include "ui/render/ShapeCache.h"

#include <algorithm>
#include <cstring>

namespace ui::render {

namespace {

class TKeyWriter {
 public:
  template <class T>
  void Put(const T& value) {
    // Copies the object's own bytes, so T must be plain data without padding: stray padding bytes
    // could make equal values give different keys.
    const auto* b = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  void Put(const TRectF& r) {
    Put(r.Left);
    Put(r.Top);
    Put(r.Right);
    Put(r.Bottom);
  }
  void Put(const TBrush* brush) {
    // The flag goes in even for a null brush, so that a missing fill cannot read like the start of
    // the next field.
    Put(brush != nullptr);
    if (!brush) return;
    Put(brush->Kind());
    Put(brush->Color());
    // The gradient is written whatever the kind is; a change in one that is not drawn costs a
    // miss, never a wrong match.
    const TGradient& g = brush->Gradient();
    Put(g.Style());
    Put(g.StartPosition().X());
    Put(g.StartPosition().Y());
    Put(g.StopPosition().X());
    Put(g.StopPosition().Y());
    Put(g.Points().Count());
    for (std::size_t i = 0; i < g.Points().Count(); ++i) {
      Put(g.Points().Point(i).Color());
      Put(g.Points().Point(i).Offset());
    }
  }
  std::vector<std::uint8_t> bytes;
};

}  // namespace

std::vector<std::uint8_t> ShapeKey(const TOutline& outline, const TBrush* fill,
                                   const TStrokeBrush* stroke, float width, const TRectF& layout,
                                   float opacity, const cairo_matrix_t& device) {
  TKeyWriter k;
  k.bytes.reserve(256);
  k.Put(outline.Kind());
  k.Put(outline.Rect());
  k.Put(outline.DrawnRadiusX());
  k.Put(outline.DrawnRadiusY());
  k.Put(outline.Corners());
  k.Put(outline.Bevel());
  k.Put(outline.Sides());
  // A box or an ellipse is the fields above; a path is its figures.
  if (outline.Kind() == TOutline::TKind::Path) {
    const TPath path = outline.ToPath();
    // The count marks where the verbs end and the coordinates begin.
    k.Put(path.Verbs().size());
    for (TPath::TVerb v : path.Verbs()) k.Put(v);
    for (const TPointF& p : path.Points()) {
      k.Put(p.X);
      k.Put(p.Y);
    }
  }
  k.Put(static_cast<const TBrush*>(fill));
  // Without the cast the template would be the better match for a TStrokeBrush pointer and would
  // write its address instead of the brush's contents.
  k.Put(static_cast<const TBrush*>(stroke));
  if (stroke) {
    k.Put(stroke->Dash());
    k.Put(stroke->Join());
    k.Put(stroke->Cap());
  }
  k.Put(width);
  k.Put(layout);
  k.Put(opacity);
  for (double v : {device.xx, device.yx, device.xy, device.yy, device.x0, device.y0}) k.Put(v);
  // A member is not moved from implicitly on return, so without std::move the bytes would be
  // copied.
  return std::move(k.bytes);
}

TShapeCache::TEntry& TShapeCache::Find(std::vector<std::uint8_t>&& key, bool& fresh) {
  ++clock_;
  for (TEntry& e : entries_) {
    if (e.key == key) {
      e.used = clock_;
      fresh = false;
      return e;
    }
  }
  fresh = true;
  TEntry* slot = nullptr;
  if (entries_.size() < kShapes) {
    slot = &entries_.emplace_back();
  } else {
    // The smallest stamp is the entry unused for longest: of stamps 5, 9 and 3, the one with 3
    // goes. Resetting it clears taken and usable too, or the old pixels would pass for those of
    // the new key.
    slot = &*std::min_element(entries_.begin(), entries_.end(),
                              [](const TEntry& a, const TEntry& b) { return a.used < b.used; });
    *slot = TEntry{};
  }
  slot->key = std::move(key);
  slot->used = clock_;
  return *slot;
}

void TShapeCache::Take(TEntry& entry, const TRectI& bounds, const std::uint8_t* overBlack,
                       const std::uint8_t* overWhite, int stride) {
  // Set before any pixel is compared, so an entry that fails below still counts as looked at.
  entry.taken = true;
  entry.usable = false;
  entry.runs.clear();
  entry.pixels.clear();
  constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
  for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
    const auto* b = reinterpret_cast<const std::uint32_t*>(overBlack + std::ptrdiff_t(y) * stride);
    const auto* w = reinterpret_cast<const std::uint32_t*>(overWhite + std::ptrdiff_t(y) * stride);
    int runStart = -1;
    // Ends the open run just before column `end`, if there is one. With columns 3 to 6 of row 2
    // touched, close(7) stores y 2, x 3, count 4. The pixels come from the black image, which is
    // equal to the white one there.
    auto close = [&](int end) {
      if (runStart < 0) return;
      entry.runs.push_back({y, runStart, end - runStart, entry.pixels.size()});
      entry.pixels.insert(entry.pixels.end(), b + runStart, b + end);
      runStart = -1;
    };
    for (int x = bounds.x; x < bounds.x + bounds.width; ++x) {
      if (b[x] == kBlack && w[x] == kWhite) {
        close(x);  // not touched
        continue;
      }
      // Anything the backdrop shows through cannot be copied onto another one.
      if (b[x] != w[x]) {
        entry.runs.clear();
        entry.pixels.clear();
        return;
      }
      if (runStart < 0) runStart = x;
    }
    close(bounds.x + bounds.width);
  }
  // A shape that touched nothing has no runs and is not usable.
  entry.usable = !entry.runs.empty();
}

void TShapeCache::CopyOnto(const TEntry& entry, std::uint8_t* pixels, int stride,
                           std::span<const TRectI> areas) {
  for (const TEntry::TRun& run : entry.runs) {
    ForEachInAreas(areas, run.y, run.x, run.count, [&](int from, int count) {
      // The target is addressed in bytes, the kept pixels in whole pixels. A run at x 10 with
      // offset 40, cut to start at column 13, is read from pixel 43.
      std::memcpy(pixels + std::ptrdiff_t(run.y) * stride + 4 * std::ptrdiff_t(from),
                  entry.pixels.data() + run.offset + std::size_t(from - run.x),
                  4 * std::size_t(count));
    });
  }
}

}  // namespace ui::render
