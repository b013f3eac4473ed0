#pragma once
// What the fast renderer keeps of shapes from paint to paint (ShapeCache, CoverageCache) is found
// by a key: everything what is kept depends on, as bytes, compared byte by byte. Nothing the
// scene says is trusted to mean "unchanged", so nothing kept can be stale; a shape that changes
// is simply a new one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/base/Geometry.h"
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
    const TPath path = outline.ToPath();
    Put(path.Verbs().size());
    for (TPath::TVerb v : path.Verbs()) Put(v);
    for (const TPointF& p : path.Points()) {
      Put(p.X);
      Put(p.Y);
    }
  }
  std::vector<std::uint8_t> bytes;
};

// What every kept shape has: its key, when it was last used, and where it stands. Seen once, a
// shape is drawn as usual; seen again alike, it is looked at once more (taken) and kept if it is
// usable, to be used from then on.
struct TKeptEntry {
  std::vector<std::uint8_t> key;
  std::uint64_t used = 0;
  bool taken = false, usable = false;
};

// At most this many bytes are kept of one shape, and this many shapes by each kind of keeping.
inline constexpr std::size_t kKeptBytes = std::size_t(1) << 20;
inline constexpr std::size_t kKeptShapes = 8;

// Up to kShapes entries (each a TKeptEntry): the least recently used makes room for a new one.
template <class TEntry, std::size_t kShapes>
class TKeptShapes {
 public:
  // The entry of `key`, or a new one (replacing the least recently used). `fresh` says which.
  TEntry& Find(std::vector<std::uint8_t>&& key, bool& fresh) {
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
      slot = &*std::min_element(entries_.begin(), entries_.end(),
                                [](const TEntry& a, const TEntry& b) { return a.used < b.used; });
      *slot = TEntry{};
    }
    slot->key = std::move(key);
    slot->used = clock_;
    return *slot;
  }
  // How many entries are usable.
  std::size_t Usable() const {
    return std::size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const TEntry& e) { return e.usable; }));
  }

 private:
  std::vector<TEntry> entries_;
  std::uint64_t clock_ = 0;
};

}  // namespace ui::render
