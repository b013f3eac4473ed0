#pragma once
// A shape's outline as plain geometry in local coordinates: what drawing fills and strokes, and
// what hit testing asks about. Renderers read it; nothing here knows how it is drawn.

#include <cstdint>
#include <span>
#include <vector>

#include "ui/base/Geometry.h"
#include "ui/base/Path.h"
#include "ui/scene/Types.h"

namespace ui {

// The control points of a quarter ellipse sit this far from the corner point, as a fraction of the
// radius along each edge.
inline constexpr float kCornerControl = 0.4477152502f;

class TOutline {
 public:
  // Renderers know these kinds and no others; a kind they do not know is an error, never drawn
  // as something else.
  enum class TKind : std::uint8_t { Box, Ellipse, Path };

  // A rectangle whose corners in `corners` are quarter ellipses of radii rx, ry (limited to half
  // the width and height when drawn; negative or not-a-number radii count as 0), or cut straight
  // with `bevel`. `sides` says which sides a stroke draws.
  static TOutline Box(const TRectF& rect, float rx = 0, float ry = 0,
                      TCorners corners = TCorner::All, bool bevel = false,
                      TSides sides = TSide::All);
  // The ellipse inscribed in `rect`.
  static TOutline Ellipse(const TRectF& rect);
  static TOutline FromPath(TPath path);

  TKind Kind() const { return kind_; }
  const TRectF& Rect() const { return rect_; }
  // A box's corner radii as drawn.
  float DrawnRadiusX() const;
  float DrawnRadiusY() const;
  TCorners Corners() const { return corners_; }
  bool Bevel() const { return bevel_; }
  TSides Sides() const { return sides_; }
  // Whether a box has no rounded or cut corner left once its radii are limited.
  bool IsPlainBox() const;

  // The outline as lines and curves. A box starts on its left edge at (left, top + ry) and runs
  // clockwise on screen; an ellipse is a box whose radii are half its size.
  TPath ToPath() const;
  // A path outline's figures as they were given, without a copy; empty for the other kinds.
  const TPath& Figures() const { return path_; }

  // Whether `p` lies inside (edges count as inside); paths by nonzero winding.
  bool Contains(TPointF p) const;

  // Only for tests of renderers: an outline of a kind that no renderer knows.
  static TOutline OfUnknownKindForTests();

 private:
  TKind kind_ = TKind::Box;
  TRectF rect_;
  float rx_ = 0, ry_ = 0;
  TCorners corners_ = TCorner::All;
  bool bevel_ = false;
  TSides sides_ = TSide::All;
  TPath path_;
};

}  // namespace ui
