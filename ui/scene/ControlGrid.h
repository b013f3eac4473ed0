#pragma once
// TControlGrid: where the controls of a form lie, in square cells over its client area, so that
// the controls under a marked area are found without visiting the others. A control is listed in
// every cell its area reaches; cells are clamped to the grid on both sides of a lookup, so a
// control beyond the client area sits in the cells at its edge and is still found wherever it
// meets what is asked for.
//
// A control that moves is only noted, and listed anew at the next lookup: one that moves at every
// tick costs one placing a frame, off the path of its property writes. A form whose controls
// mostly move at every frame is painted by walking its tree; the grid is then dropped, and made
// again from the tree when a lookup is asked for.

#include <cstdint>
#include <span>
#include <vector>

#include "ui/base/Geometry.h"

namespace ui {

class TControl;

// What the grid keeps in each control: the cells it is listed in.
struct TGridPlace {
  std::int32_t left = 0, top = 0, right = -1, bottom = -1;  // inclusive; none when right < left
  // Where it stands among the moved controls, or -1.
  std::int32_t movedSlot = -1;
  // The lookup that last reported the control, so that one listed in several cells is reported
  // once.
  std::uint32_t seen = 0;
  bool Listed() const { return right >= left; }
};

class TControlGrid {
 public:
  // Logical pixels a side, a power of two: a few dozen controls a cell in the densest forms we
  // draw, and a whole window in a few hundred cells.
  static constexpr float kCellSize = 32;
  // Cells a side at most, however large the client area.
  static constexpr int kMaxCells = 256;

  // Sizes the grid for a client area and forgets every control: the caller places them again
  // (unless the grid is dropped). False when the grid keeps its size (and its controls).
  bool Resize(float width, float height);
  // Lists `control` in the cells that its update area reaches now (in none when a side of it is
  // not a number).
  void Place(TControl& control);
  // Notes that `control` joined or has a new place, to be listed anew at Settle.
  void Moved(TControl& control);
  void Remove(TControl& control);
  // Lists every control noted as moved where it lies now.
  void Settle();
  // Forgets every control; the grid is dropped until Restart.
  void Drop();
  // Takes up a dropped grid again, empty: the caller places every control.
  void Restart();
  bool Dropped() const { return dropped_; }
  // Controls listed, and controls moved since they were listed.
  std::size_t Count() const { return count_; }
  std::size_t MovedCount() const { return moved_.size(); }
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
  void Unlist(TControl& control);
  void Clear();

  int columns_ = 1, rows_ = 1;
  // Row after row; empty until a control is listed.
  std::vector<std::vector<TControl*>> cells_;
  // Moved since listed; entries of controls removed since are null.
  std::vector<TControl*> moved_;
  std::size_t count_ = 0;
  std::uint32_t lookup_ = 0;
  bool dropped_ = false;
};

}  // namespace ui
