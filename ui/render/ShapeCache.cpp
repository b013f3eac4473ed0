/*
 * Turns a drawing call into bytes to compare, and keeps the pixels of shapes that look alike over
 * two opposite backdrops. Take packs the touched pixels, row by row, into runs over one shared
 * pixel array; CopyOnto lays these runs onto a target, cut to the areas of the paint.
 */
#include "ui/render/ShapeCache.h"

#include <algorithm>
#include <cstring>

namespace ui::render {

namespace {

// A key that also writes brushes.
class TShapeKeyWriter : public TKeyWriter {
 public:
  using TKeyWriter::Put;
  void Put(const TBrush* brush) {
    // The flag tells a missing brush from a present one, so a lone fill and a lone stroke give
    // different keys.
    Put(brush != nullptr);
    if (!brush) return;
    Put(brush->Kind());
    Put(brush->Color());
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
};

}  // namespace

std::vector<std::uint8_t> ShapeKey(const TOutline& outline, const TBrush* fill,
                                   const TStrokeBrush* stroke, float width, const TRectF& layout,
                                   float opacity, const TAffine& device) {
  TShapeKeyWriter k;
  k.bytes.reserve(256);
  k.Put(outline);
  k.Put(static_cast<const TBrush*>(fill));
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
  // A member is not moved implicitly on return; without the move the bytes would be copied.
  return std::move(k.bytes);
}

void TShapeCache::Take(TEntry& entry, const TRectI& bounds, const std::uint8_t* overBlack,
                       const std::uint8_t* overWhite, int stride) {
  entry.taken = true;
  // Stays false through the early return below, which leaves the entry taken but not usable.
  entry.usable = false;
  entry.runs.clear();
  entry.pixels.clear();
  constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
  for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
    const auto* b = reinterpret_cast<const std::uint32_t*>(overBlack + std::ptrdiff_t(y) * stride);
    const auto* w = reinterpret_cast<const std::uint32_t*>(overWhite + std::ptrdiff_t(y) * stride);
    int runStart = -1;
    auto close = [&](int end) {
      if (runStart < 0) return;
      // The offset is read before the pixels are appended: after a run of 5 pixels, the next one
      // starts at offset 5.
      entry.runs.push_back({y, runStart, end - runStart, entry.pixels.size()});
      entry.pixels.insert(entry.pixels.end(), b + runStart, b + end);
      runStart = -1;
    };
    for (int x = bounds.x; x < bounds.x + bounds.width; ++x) {
      // Both must match: an opaque black shape leaves black over black too, but its black over
      // white shows that it was drawn.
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
  // A shape that touched nothing within the bounds has no runs and is not usable either.
  entry.usable = !entry.runs.empty();
}

void TShapeCache::CopyOnto(const TEntry& entry, std::uint8_t* pixels, int stride,
                           std::span<const TRectI> areas) {
  for (const TEntry::TRun& run : entry.runs) {
    ForEachInAreas(areas, run.y, run.x, run.count, [&](int from, int count) {
      // `from` is a column of the target: for a run at x 10 clipped to start at 12, the copy skips
      // the run's first 2 pixels.
      std::memcpy(pixels + std::ptrdiff_t(run.y) * stride + 4 * std::ptrdiff_t(from),
                  entry.pixels.data() + run.offset + std::size_t(from - run.x),
                  4 * std::size_t(count));
    });
  }
}

}  // namespace ui::render
