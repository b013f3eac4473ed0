#include "ui/scene/ControlGrid.h"

#include <algorithm>
#include <cmath>

#include "ui/scene/Control.h"

namespace ui {
namespace {
int CellCount(float extent) {
  if (!(extent > 0)) return 1;
  return int(
      std::min<double>(TControlGrid::kMaxCells, std::ceil(extent / TControlGrid::kCellSize)));
}

int ClampedCell(float coordinate, int count) {
  const double cell = std::floor(double(coordinate) / TControlGrid::kCellSize);
  return int(std::clamp(cell, 0.0, double(count - 1)));
}
}  // namespace

bool TControlGrid::Resize(float width, float height) {
  const int columns = CellCount(width), rows = CellCount(height);
  if (columns == columns_ && rows == rows_) return false;
  for (auto& cell : cells_)
    for (TControl* control : cell) control->gridPlace_ = {};
  columns_ = columns;
  rows_ = rows;
  cells_.assign(std::size_t(columns_) * rows_, {});
  count_ = 0;
  return true;
}

bool TControlGrid::CellsOf(const TRectF& r, TCells& cells) const {
  if (std::isnan(r.Left) || std::isnan(r.Top) || std::isnan(r.Right) || std::isnan(r.Bottom))
    return false;
  cells = {ClampedCell(r.Left, columns_), ClampedCell(r.Top, rows_), ClampedCell(r.Right, columns_),
           ClampedCell(r.Bottom, rows_)};
  return cells.left <= cells.right && cells.top <= cells.bottom;
}

void TControlGrid::Place(TControl& control, const TRectF& area) {
  TGridPlace& place = control.gridPlace_;
  TCells cells{};
  const bool listed = CellsOf(area, cells);
  if (listed && place.Listed() && cells.left == place.left && cells.top == place.top &&
      cells.right == place.right && cells.bottom == place.bottom)
    return;
  Remove(control);
  if (!listed) return;
  for (int y = cells.top; y <= cells.bottom; ++y)
    for (int x = cells.left; x <= cells.right; ++x) Cell(x, y).push_back(&control);
  place.left = cells.left;
  place.top = cells.top;
  place.right = cells.right;
  place.bottom = cells.bottom;
  ++count_;
}

void TControlGrid::Remove(TControl& control) {
  TGridPlace& place = control.gridPlace_;
  if (!place.Listed()) return;
  for (int y = place.top; y <= place.bottom; ++y)
    for (int x = place.left; x <= place.right; ++x) {
      auto& cell = Cell(x, y);
      // Order within a cell means nothing, so the last entry fills the gap.
      auto it = std::find(cell.begin(), cell.end(), &control);
      if (it == cell.end()) continue;
      *it = cell.back();
      cell.pop_back();
    }
  place.left = place.top = 0;
  place.right = place.bottom = -1;
  --count_;
}

std::size_t TControlGrid::EntriesUnder(std::span<const TRectF> areas) const {
  std::size_t entries = 0;
  for (const TRectF& area : areas) {
    TCells cells{};
    if (!CellsOf(area, cells)) continue;
    for (int y = cells.top; y <= cells.bottom; ++y)
      for (int x = cells.left; x <= cells.right; ++x) entries += Cell(x, y).size();
  }
  return entries;
}

void TControlGrid::CollectUnder(std::span<const TRectF> areas, std::vector<TControl*>& out) {
  if (++lookup_ == 0) {
    // After four billion lookups the stamps start again from a clean slate.
    for (auto& cell : cells_)
      for (TControl* control : cell) control->gridPlace_.seen = 0;
    lookup_ = 1;
  }
  for (const TRectF& area : areas) {
    TCells cells{};
    if (!CellsOf(area, cells)) continue;
    for (int y = cells.top; y <= cells.bottom; ++y)
      for (int x = cells.left; x <= cells.right; ++x)
        for (TControl* control : Cell(x, y)) {
          if (control->gridPlace_.seen == lookup_) continue;
          control->gridPlace_.seen = lookup_;
          out.push_back(control);
        }
  }
}

}  // namespace ui
