/*
 * Works out whole-pixel rectangles for painting. SnapOutward scales one logical rectangle and
 * grows it to pixel boundaries. Disjoint sweeps the row bands between the rectangles' top and
 * bottom edges and merges the columns covered in each; DisjointWithin then clips that result,
 * which cannot bring overlaps back.
 */
#include "ui/render/Areas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui::render {

TRectI SnapOutward(const TRectF& r, float scale, int maxX, int maxY) {
  const double s = scale;
  // Rounding outward keeps partly covered pixels: 1.2 to 3.4 at scale 1.5 is 1.8 to 5.1, so pixels
  // 1 to 6.
  const double l = std::max(0.0, std::floor(r.Left * s)), t = std::max(0.0, std::floor(r.Top * s));
  const double rr = std::min(double(maxX), std::ceil(r.Right * s));
  const double b = std::min(double(maxY), std::ceil(r.Bottom * s));
  // Also rejects not-a-number edges, which fail every comparison.
  if (!(rr > l) || !(b > t)) return {};
  return {int(l), int(t), int(rr - l), int(b - t)};
}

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
  // No edge lies strictly inside a band, so a rectangle spans it whole or misses it: rows 0-10 and
  // 5-15 give bands 0-5, 5-10 and 10-15.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int top = edges[i], bottom = edges[i + 1];
    runs.clear();
    for (const TRectI& r : rects)
      if (r.width > 0 && r.y <= top && r.y + r.height >= bottom)
        runs.push_back({r.x, r.x + r.width});
    std::sort(runs.begin(), runs.end());
    // Sorted by left column, runs that overlap or touch become one: 0-4 and 4-9 give 0-9. The
    // inner loop advances j past what it merged.
    for (std::size_t j = 0; j < runs.size();) {
      int left = runs[j].first, right = runs[j].second;
      for (++j; j < runs.size() && runs[j].first <= right; ++j)
        right = std::max(right, runs[j].second);
      out.push_back({left, top, right - left, bottom - top});
    }
  }
  return out;
}

std::vector<TRectI> DisjointWithin(std::span<const TRectI> rects, int width, int height) {
  std::vector<TRectI> within;
  for (const TRectI& a : Disjoint(rects)) {
    const int l = std::max(a.x, 0), t = std::max(a.y, 0);
    const int r = std::min(a.x + a.width, width), b = std::min(a.y + a.height, height);
    if (r > l && b > t) within.push_back({l, t, r - l, b - t});
  }
  return within;
}

}  // namespace ui::render
