#pragma once
// TRememberedPointer: the last screen position passed on as a pointer move, shared by every form of
// one process context. A move to the same screen position is not passed on again; every press,
// release and double-click forgets the position, so the move after one always is.

#include <optional>

#include "ui/base/Geometry.h"

namespace ui {

class TRememberedPointer {
 public:
  // Remembers `screen`; false when it was the remembered position already (the move is dropped).
  bool Take(TPointF screen) {
    if (position_ && *position_ == screen) return false;
    position_ = screen;
    return true;
  }
  void Forget() { position_.reset(); }
  // Empty stands for a position that no pointer can have.
  const std::optional<TPointF>& Position() const { return position_; }

 private:
  std::optional<TPointF> position_;
};

}  // namespace ui
