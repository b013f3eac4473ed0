#pragma once
// TControlGrid: where the controls of a form lie, in square cells over its client area, so that
// the controls under a marked area are found without visiting the others. A control is listed in
// every cell its area reaches; cells are clamped to the grid on both sides of a lookup, so a
// control beyond the client area sits in the cells at its edge and is still found wherever it
// meets what is asked for.

#include <cstdint>
#include <span>
#include <vector>

#include "ui/base/Geometry.h"

namespace ui {

class TControl;

// What the grid keeps in each control: the cells it is listed in.
struct TGridPlace {
  std::int32_t left = 0, top = 0, right = -1, bottom = -1;  // inclusive; none when right < left
  // The lookup that last reported the control, so that one listed in several cells is reported
  // once.
  std::uint32_t seen = 0;
  bool Listed() const { return right >= left; }
};

class TControlGrid {
 public:
  // Logical pixels a side: a few dozen controls a cell in the densest forms we draw, and a whole
  // window in a few hundred cells.
  static constexpr float kCellSize = 32;
  // Cells a side at most, however large the client area.
  static constexpr int kMaxCells = 256;

  // Sizes the grid for a client area and forgets every control: the caller places them again.
  // False when the grid keeps its size (and its controls).
  bool Resize(float width, float height);
  // Lists `control` in the cells that `area` reaches (client coordinates), or in none when a
  // side of it is not a number.
  void Place(TControl& control, const TRectF& area);
  void Remove(TControl& control);
  std::size_t Count() const { return count_; }
  // How many entries the cells that `areas` reach hold together (a control in two of them counts
  // twice): what a lookup would go through.
  std::size_t EntriesUnder(std::span<const TRectF> areas) const;
  // Appends to `out` every listed control in the cells that `areas` reach, each once, in no
  // particular order.
  void CollectUnder(std::span<const TRectF> areas, std::vector<TControl*>& out);

 private:
  struct TCells {
    int left, top, right, bottom;
  };
  // The cells a rectangle reaches, clamped to the grid; nothing when a side is not a number.
  bool CellsOf(const TRectF& r, TCells& cells) const;
  std::vector<TControl*>& Cell(int x, int y) { return cells_[std::size_t(y) * columns_ + x]; }
  const std::vector<TControl*>& Cell(int x, int y) const {
    return cells_[std::size_t(y) * columns_ + x];
  }

  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<TControl*>> cells_ = std::vector<std::vector<TControl*>>(1);
  std::size_t count_ = 0;
  std::uint32_t lookup_ = 0;
};

}  // namespace ui
