#pragma once
// Properties with a tolerance (a turn, a stroke's thickness, a corner's radii) ignore a new value
// within kPropertyEpsilon of the current one, so that changes too small to see redraw nothing. The
// last step of an animation must still leave exactly its stop value: a turn meant to end at 90
// must not stay at 89.9999. While a TExactWrite lives, a value within the tolerance is stored
// all the same, silently, since nothing visible changes.

#include "ui/base/Geometry.h"

namespace ui {

class TExactWrite {
 public:
  TExactWrite() { ++depth_; }
  ~TExactWrite() { --depth_; }
  TExactWrite(const TExactWrite&) = delete;
  TExactWrite& operator=(const TExactWrite&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline thread_local int depth_ = 0;
};

// Stores `value` into `field` and returns true when it differs by more than the tolerance: a
// change to show. Within the tolerance it is stored only under a TExactWrite, and false returned.
inline bool StoreBeyondTolerance(float& field, float value) {
  if (!SameValue(value, field, kPropertyEpsilon)) {
    field = value;
    return true;
  }
  if (TExactWrite::Active()) field = value;
  return false;
}

}  // namespace ui
