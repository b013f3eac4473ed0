/*
 * Keeps two records of each listing in step: the cells' lists of controls, and the cell range
 * stored in the control itself, which lets it be unlisted without searching the whole grid. Moved
 * only queues a control; Settle places the queue, and must run before CollectUnder for the answer
 * to reflect recent moves. Lookups work at cell precision, so they can return controls that miss
 * the areas.
 */
#include "ui/scene/ControlGrid.h"

#include <algorithm>
#include <cmath>

#include "ui/scene/Control.h"

namespace ui {
namespace {
// A width of 800 gives 25 cells and 801 gives 26; an empty or NaN extent still gives one, so count
// - 1 is a valid index.
int CellCount(float extent) {
  if (!(extent > 0)) return 1;
  return int(
      std::min<double>(TControlGrid::kMaxCells, std::ceil(extent / TControlGrid::kCellSize)));
}

int ClampedCell(float coordinate, int count) {
  // The cell size is a power of two, so the scaling is exact; below 0 (or not a number) is the
  // first cell, and truncation is the floor from there on.
  const float cell = coordinate * (1.0f / TControlGrid::kCellSize);
  if (!(cell >= 0)) return 0;
  // Compared before the conversion, since a float too large for int has no defined result;
  // everything past the edge shares the last cell.
  if (cell >= float(count)) return count - 1;
  return int(cell);
}
}  // namespace

bool TControlGrid::Resize(float width, float height) {
  const int columns = CellCount(width), rows = CellCount(height);
  if (columns == columns_ && rows == rows_) return false;
  // Must come before the cells go: it resets the range kept in each control, which would otherwise
  // index the new grid with old coordinates.
  Clear();
  columns_ = columns;
  rows_ = rows;
  // Made at the first placing: a form read and resized on its way to the screen pays for them
  // once.
  cells_.clear();
  return true;
}

void TControlGrid::Clear() {
  for (auto& cell : cells_) {
    for (TControl* control : cell) control->gridPlace_ = {};
    cell.clear();
  }
  for (TControl* control : moved_)
    if (control) control->gridPlace_ = {};
  moved_.clear();
  count_ = 0;
}

void TControlGrid::Drop() {
  Clear();
  dropped_ = true;
}

void TControlGrid::Restart() {
  Clear();
  dropped_ = false;
}

bool TControlGrid::CellsOf(const TRectF& r, TCells& cells) const {
  if (std::isnan(r.Left) || std::isnan(r.Top) || std::isnan(r.Right) || std::isnan(r.Bottom))
    return false;
  // Both edges are inclusive, so a rectangle from 0 to 32 reaches cells 0 and 1.
  cells = {ClampedCell(r.Left, columns_), ClampedCell(r.Top, rows_), ClampedCell(r.Right, columns_),
           ClampedCell(r.Bottom, rows_)};
  return cells.left <= cells.right && cells.top <= cells.bottom;
}

void TControlGrid::Place(TControl& control) {
  TGridPlace& place = control.gridPlace_;
  TCells cells{};
  const bool listed = CellsOf(control.UnclippedUpdateRect(), cells);
  if (listed && place.Listed() && cells.left == place.left && cells.top == place.top &&
      cells.right == place.right && cells.bottom == place.bottom)
    return;
  Unlist(control);
  if (!listed) return;
  if (cells_.empty()) cells_.resize(std::size_t(columns_) * rows_);
  for (int y = cells.top; y <= cells.bottom; ++y)
    for (int x = cells.left; x <= cells.right; ++x) Cell(x, y).push_back(&control);
  place.left = cells.left;
  place.top = cells.top;
  place.right = cells.right;
  place.bottom = cells.bottom;
  ++count_;
}

void TControlGrid::Moved(TControl& control) {
  TGridPlace& place = control.gridPlace_;
  // A second move before Settle keeps the first slot, as the position is read only then.
  if (dropped_ || place.movedSlot >= 0) return;
  place.movedSlot = std::int32_t(moved_.size());
  moved_.push_back(&control);
}

void TControlGrid::Settle() {
  for (TControl* control : moved_)
    if (control) {
      control->gridPlace_.movedSlot = -1;
      Place(*control);
    }
  moved_.clear();
}

void TControlGrid::Remove(TControl& control) {
  TGridPlace& place = control.gridPlace_;
  if (place.movedSlot >= 0) {
    // Nulled rather than erased, because the other controls' movedSlot values are indices into
    // this list.
    moved_[std::size_t(place.movedSlot)] = nullptr;
    place.movedSlot = -1;
  }
  Unlist(control);
}

void TControlGrid::Unlist(TControl& control) {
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

void TControlGrid::CollectUnder(std::span<const TRectF> areas, std::vector<TControl*>& out) {
  if (cells_.empty()) return;
  if (++lookup_ == 0) {
    // After four billion lookups the stamps start again from a clean slate.
    for (auto& cell : cells_)
      for (TControl* control : cell) control->gridPlace_.seen = 0;
    // Zero stays the stamp of a control not yet reported, so the counter skips it.
    lookup_ = 1;
  }
  for (const TRectF& area : areas) {
    TCells cells{};
    if (!CellsOf(area, cells)) continue;
    for (int y = cells.top; y <= cells.bottom; ++y)
      for (int x = cells.left; x <= cells.right; ++x)
        for (TControl* control : Cell(x, y)) {
          // The stamp is shared by all areas of one call, so overlapping areas report a control
          // once too.
          if (control->gridPlace_.seen == lookup_) continue;
          control->gridPlace_.seen = lookup_;
          out.push_back(control);
        }
  }
}

}  // namespace ui
