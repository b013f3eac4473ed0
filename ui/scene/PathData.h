#pragma once
// Path data: figures written as text in the common path language of vector drawings. A command
// letter, then its numbers; upper case takes absolute coordinates, lower case ones relative to the
// current point; a command's numbers may repeat, each set another segment of the same kind:
//
//   M m x y    move (pairs after the first are lines)     Z z           close the figure
//   L l x y    line            H h x   horizontal line    V v y         vertical line
//   C c x1 y1 x2 y2 x y   cubic        S s x2 y2 x y   cubic whose first control point is the
//   Q q x1 y1 x y  quadratic           T t x y         reflection of the one before (smooth)
//   A a rx ry rotation large-arc sweep x y   elliptical arc (flags 0 or 1)
//
// Numbers are separated by spaces, commas or nothing where a sign or a second point makes the
// break plain ("10-5", "0.5.5"); flags need no separator at all ("a5 5 0 1110 10").

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/base/Path.h"

namespace ui {

// Bad path data: what is wrong, and where, as the index of the character it was found at.
class TPathDataError : public std::invalid_argument {
 public:
  TPathDataError(std::size_t offset, const std::string& what);
  // 0-based index into the data of the offending character (its length where it ended early).
  std::size_t Offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// The figures `data` describes, quadratics and arcs as the cubics that draw them, in double
// precision rounded once to float. Empty data (or only spaces) is an empty path. Throws
// TPathDataError for anything else that is not path data: a drawing command before the first
// move, an unknown letter, a missing or malformed number or flag, a number that is not finite.
TPath ParsePathData(std::string_view data);

}  // namespace ui
