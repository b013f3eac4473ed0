#include "ui/text/OutlineBuilder.h"

#include <stdexcept>
#include <utility>

namespace ui::text {

namespace {

// Two thirds of the way from `from` to `toward`, rounded to float once.
float TwoThirds(float from, float toward) {
  return float(double(from) + (2.0 * (double(toward) - double(from))) / 3.0);
}

}  // namespace

void TOutlineBuilder::MoveTo(TPointF p) {
  if (figureOpen_) path_.Close();
  figureOpen_ = false;
  started_ = true;
  current_ = p;
}

// The move is written with the figure's first segment, so that a move followed by another move
// (a contour of one point) leaves nothing behind.
void TOutlineBuilder::StartSegment() {
  if (!started_) throw std::logic_error("an outline segment came before the start of its figure");
  if (!figureOpen_) path_.MoveTo(current_);
  figureOpen_ = true;
}

void TOutlineBuilder::LineTo(TPointF p) {
  // A line to where the pen already is draws nothing. Readers differ in whether they report one
  // (FreeType closes a contour with a line back to its start even where the last point is the
  // start, and reports a contour of one point; GDI reports neither), so none is kept: a glyph's
  // outline is then the same whichever system read it.
  if (started_ && p == current_) return;
  StartSegment();
  path_.LineTo(p);
  current_ = p;
}

void TOutlineBuilder::QuadTo(TPointF control, TPointF end) {
  StartSegment();
  const TPointF c1{TwoThirds(current_.X, control.X), TwoThirds(current_.Y, control.Y)};
  const TPointF c2{TwoThirds(end.X, control.X), TwoThirds(end.Y, control.Y)};
  path_.CurveTo(c1, c2, end);
  current_ = end;
}

void TOutlineBuilder::CubicTo(TPointF c1, TPointF c2, TPointF end) {
  StartSegment();
  path_.CurveTo(c1, c2, end);
  current_ = end;
}

TPath TOutlineBuilder::Finish() {
  if (figureOpen_) path_.Close();
  figureOpen_ = false;
  started_ = false;
  return std::exchange(path_, TPath{});
}

}  // namespace ui::text
