#pragma once
// The coverage of a shape that the fast renderer rasterized, kept as the sweep handed it out: runs
// of one coverage and stretches of a coverage per pixel, for each layer. A shape drawn again with
// the same outline, pen and transform is laid on from what was kept, with whatever paints it has
// now (its colours and opacity may have changed), so that a shape at rest among others that
// animate costs only the laying on.
//
// What is kept is what a fresh sweep hands out, bit for bit: the renderer always sweeps a shape's
// whole reach within the image, whatever areas a paint redraws, and only the laying on keeps to
// the areas.
//
// A shape is known by everything its coverage depends on (ShapeKey.h): its outline, pen and
// transform; a shape that moves or changes its outline is a new one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/render/Areas.h"
#include "ui/render/ShapeKey.h"

namespace ui::render {

// The coverage of a shape as its sweep handed it out, for up to kMaxLayers layers. Taken: swept
// once more and kept; usable when it fitted in kKeptBytes.
struct TKeptCoverage {
  static constexpr int kMaxLayers = 2;
  bool taken = false, usable = false;
  // Which of the shape's layers the sweep took, in its order.
  std::array<int, kMaxLayers> layers{};
  int layerCount = 0;
  // One hand-out of the sweep: pixels x..x+count of row y, with one coverage per layer
  // (`run`), or a coverage per pixel whose bytes start at masks[value - 1] (0: none there).
  struct TPiece {
    int y, x, count;
    bool run;
    std::array<std::uint32_t, kMaxLayers> value;
  };
  std::vector<TPiece> pieces;
  std::vector<std::uint8_t> masks;
  std::size_t Bytes() const { return pieces.size() * sizeof(TPiece) + masks.size(); }
};

// A sink of the rasterizer's sweep that hands everything on to `sink` and keeps it in `entry`,
// as long as it fits; Finish says whether it did.
template <int kLayers, class TSink>
class TRecordingSink {
 public:
  TRecordingSink(TSink sink, TKeptCoverage& entry) : sink_(sink), entry_(entry) {
    entry_.pieces.clear();
    entry_.masks.clear();
  }
  void Span(int y, int x, int count, const std::array<std::uint32_t, kLayers>& alpha) {
    sink_.Span(y, x, count, alpha);
    if (!Fits(0)) return;
    TKeptCoverage::TPiece p{y, x, count, true, {}};
    for (int l = 0; l < kLayers; ++l) p.value[std::size_t(l)] = alpha[std::size_t(l)];
    entry_.pieces.push_back(p);
  }
  void Mask(int y, int x, int count, const std::array<const std::uint8_t*, kLayers>& masks) {
    sink_.Mask(y, x, count, masks);
    // Pixels at either end that no layer covers lay nothing on: they are left out.
    auto uncovered = [&](int i) {
      for (const std::uint8_t* m : masks)
        if (m && m[i]) return false;
      return true;
    };
    int first = 0, end = count;
    while (first < end && uncovered(first)) ++first;
    while (end > first && uncovered(end - 1)) --end;
    if (end == first) return;
    const std::size_t kept = std::size_t(end - first);
    if (!Fits(kept * kLayers)) return;
    TKeptCoverage::TPiece p{y, x + first, end - first, false, {}};
    for (int l = 0; l < kLayers; ++l) {
      const std::uint8_t* m = masks[std::size_t(l)];
      if (!m) continue;
      p.value[std::size_t(l)] = std::uint32_t(entry_.masks.size() + 1);
      entry_.masks.insert(entry_.masks.end(), m + first, m + end);
    }
    entry_.pieces.push_back(p);
  }
  // True when everything was kept. The masks then have three spare bytes after the last, as the
  // laying on reads coverages four at a time.
  bool Finish() {
    if (full_) {
      entry_.pieces = {};
      entry_.masks = {};
      return false;
    }
    entry_.masks.insert(entry_.masks.end(), 3, 0);
    entry_.pieces.shrink_to_fit();
    entry_.masks.shrink_to_fit();
    return true;
  }

 private:
  bool Fits(std::size_t maskBytes) {
    if (!full_ && entry_.Bytes() + sizeof(TKeptCoverage::TPiece) + maskBytes > kKeptBytes)
      full_ = true;
    return !full_;
  }
  TSink sink_;
  TKeptCoverage& entry_;
  bool full_ = false;
};

// Hands `sink` again what a usable `entry` kept of a sweep of kLayers layers, leaving out the rows
// and columns outside `within`.
template <int kLayers, class TSink>
void HandOutAgain(const TKeptCoverage& entry, const TRectI& within, const TSink& sink) {
  const int right = within.x + within.width, bottom = within.y + within.height;
  for (const TKeptCoverage::TPiece& p : entry.pieces) {
    if (p.y < within.y || p.y >= bottom || p.x >= right || p.x + p.count <= within.x) continue;
    if (p.run) {
      std::array<std::uint32_t, kLayers> alpha;
      for (int l = 0; l < kLayers; ++l) alpha[std::size_t(l)] = p.value[std::size_t(l)];
      sink.Span(p.y, p.x, p.count, alpha);
      continue;
    }
    std::array<const std::uint8_t*, kLayers> masks;
    for (int l = 0; l < kLayers; ++l) {
      const std::uint32_t v = p.value[std::size_t(l)];
      masks[std::size_t(l)] = v == 0 ? nullptr : entry.masks.data() + (v - 1);
    }
    sink.Mask(p.y, p.x, p.count, masks);
  }
}

}  // namespace ui::render
