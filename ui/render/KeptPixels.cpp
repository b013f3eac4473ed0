/*
 * Compares two renderings of a shape pixel by pixel, packs the touched pixels row by row into one
 * array, and later copies the stretches inside given areas onto another image.
 */
#include "ui/render/KeptPixels.h"

#include <algorithm>
#include <cstring>

namespace ui::render {

void TKeptPixels::Take(const TRectI& bounds, const std::uint8_t* overBlack,
                       const std::uint8_t* overWhite, int stride) {
  TKeptPixels& entry = *this;
  entry.taken = true;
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
      // The offset is read before the insert grows the array, so it marks this run's first pixel;
      // columns 5 to 7 close at 8 with count 3.
      entry.runs.push_back({y, runStart, end - runStart, entry.pixels.size()});
      entry.pixels.insert(entry.pixels.end(), b + runStart, b + end);
      runStart = -1;
    };
    for (int x = bounds.x; x < bounds.x + bounds.width; ++x) {
      // Tested before the inequality below, since an untouched pixel differs between the images
      // too.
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
    // A run reaching the right edge has met no untouched pixel to end it.
    close(bounds.x + bounds.width);
  }
  entry.usable = !entry.runs.empty();
}

void TKeptPixels::CopyOnto(std::uint8_t* pixels, int stride, std::span<const TRectI> areas) const {
  for (const TRun& run : runs) {
    ForEachInAreas(areas, run.y, run.x, run.count, [&](int from, int count) {
      // An area may begin inside the run: with run.x 5 and offset 10, from 7 reads index 12.
      std::memcpy(pixels + std::ptrdiff_t(run.y) * stride + 4 * std::ptrdiff_t(from),
                  this->pixels.data() + run.offset + std::size_t(from - run.x),
                  4 * std::size_t(count));
    });
  }
}

}  // namespace ui::render
