#pragma once
// What the fast renderer keeps of the shapes it drew, from paint to paint, each found by one key
// (ShapeKey.h): its coverage (KeptCoverage.h) for laying it on again in whatever paints it has
// then, and, for a shape that covers its pixels opaquely, the pixels themselves (KeptPixels.h), as
// long as its paints stay too. Seen once, a shape is drawn as usual; seen again alike, it is
// looked at once more (taken) and kept if it can be, to be used from then on.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/render/KeptCoverage.h"
#include "ui/render/KeptPixels.h"

namespace ui::render {

struct TKeptShape {
  std::vector<std::uint8_t> key;
  std::uint64_t used = 0;
  // How often it was drawn, counted to 2.
  int sightings = 0;
  TKeptCoverage coverage;
  // The paints (PaintKey) it was last drawn with, how often in a row, counted to 2, and its pixels
  // in them.
  std::vector<std::uint8_t> paint;
  int paintSightings = 0;
  TKeptPixels pixels;

  // Notes a drawing with `paint`; pixels kept in other paints are dropped.
  void SeenIn(const std::vector<std::uint8_t>& paintKey) {
    if (paintKey != paint) {
      paint.assign(paintKey.begin(), paintKey.end());
      paintSightings = 0;
      pixels = {};
    }
    paintSightings = std::min(paintSightings + 1, 2);
  }
};

// The most shapes kept: the least recently drawn makes room for a new one.
inline constexpr std::size_t kKeptShapes = 12;

class TKeptShapes {
 public:
  TKeptShapes() { entries_.reserve(kKeptShapes); }

  // The shape of `key`, seen once more, or a new one in place of the least recently used.
  // The room of the key and paints of the one it replaces is used again: shapes that change at
  // every paint take a new place every time.
  TKeptShape& Find(const std::vector<std::uint8_t>& key) {
    ++clock_;
    for (TKeptShape& e : entries_) {
      if (e.key == key) {
        e.used = clock_;
        e.sightings = std::min(e.sightings + 1, 2);
        return e;
      }
    }
    TKeptShape* slot = nullptr;
    if (entries_.size() < kKeptShapes) {
      slot = &entries_.emplace_back();
    } else {
      slot = &*std::min_element(
          entries_.begin(), entries_.end(),
          [](const TKeptShape& a, const TKeptShape& b) { return a.used < b.used; });
      std::vector<std::uint8_t> keyRoom = std::move(slot->key), paintRoom = std::move(slot->paint);
      *slot = TKeptShape{};
      slot->key = std::move(keyRoom);
      slot->paint = std::move(paintRoom);
      slot->paint.clear();
    }
    slot->key.assign(key.begin(), key.end());
    slot->used = clock_;
    slot->sightings = 1;
    return *slot;
  }
  // How many shapes have their coverage, and how many their pixels, kept to use.
  std::size_t WithCoverage() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                     [](const TKeptShape& e) { return e.coverage.usable; }));
  }
  std::size_t WithPixels() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                     [](const TKeptShape& e) { return e.pixels.usable; }));
  }

 private:
  std::vector<TKeptShape> entries_;
  std::uint64_t clock_ = 0;
};

}  // namespace ui::render
