#pragma once
// Glyph outlines as the font file has them (quadratic or cubic segments, figures closed by
// implication) turned into the closed figures of a TPath, the same for every system's reader.

#include "ui/base/Geometry.h"
#include "ui/base/Path.h"

namespace ui::text {

// Collects the figures of one glyph. Points are in whatever units the caller reads (font units for
// the faces); nothing is scaled here. Each figure is closed when the next one starts and at
// Finish; a figure without a segment is left out, and so is a line to the current point (a point
// given twice, a contour of one point), so that every system's reader gives the same figures.
class TOutlineBuilder {
 public:
  // Starts a figure at `p`.
  void MoveTo(TPointF p);
  // Segments from the current point. Throws std::logic_error before the first MoveTo. A line to
  // the current point adds nothing.
  void LineTo(TPointF p);
  // The quadratic with control point `control`, as the cubic that is exactly the same curve: its
  // control points lie two thirds of the way from each end to `control`, each computed in double
  // precision and rounded once to float.
  void QuadTo(TPointF control, TPointF end);
  void CubicTo(TPointF c1, TPointF c2, TPointF end);

  // The figures so far, the last one closed; the builder is empty again afterwards.
  TPath Finish();

 private:
  void StartSegment();

  TPath path_;
  TPointF current_;
  bool started_ = false;     // a MoveTo has come
  bool figureOpen_ = false;  // the current figure has a segment in path_
};

}  // namespace ui::text
