#pragma once
// The fast renderer's stroker: the region a pen covers along flattened figures, as closed polygons
// on the device whose nonzero winding is that region, drawn as the reference renderer draws the
// same pen. Joins are mitred (bevelled past kMiterLimit), round or bevelled; open figures and every
// dash end in flat or round caps; dashes follow DashPattern scaled by the width, from offset 0 at
// each figure's start, running on across joins and around a closed figure, so that a dash over a
// closed figure's start joins the last dash to the first.
//
// Each dash and each open figure is one polygon: its left offset forward, its end cap, its right
// offset back, its start cap; a solid closed figure is two, its left and its right offset. On the
// inner side of a join the two offsets meet where they cross, where that lies within both pieces;
// elsewhere they go through the corner, and the overlap of the two pieces is laid once more the
// other way round, as is that of two dashes whose gap turns a corner: the rasterizer sums
// coverage, so a region covered twice would come out darker along its edges. That remains only
// where a stroke covers itself beyond neighbouring pieces (a pen wider than a curve's radius, a
// path that crosses itself).

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "ui/base/Affine.h"
#include "ui/base/Geometry.h"
#include "ui/render/Segment.h"
#include "ui/scene/Brush.h"

namespace ui::render {

// How a stroke is drawn: `width` in local units (nothing is drawn for 0 or less, or not a number),
// the join, the cap on open ends and dashes, and the dash.
struct TPen {
  double width = 1;
  TStrokeJoin join = TStrokeJoin::Miter;
  TStrokeCap cap = TStrokeCap::Flat;
  TStrokeDash dash = TStrokeDash::Solid;

  // The pen of `brush` drawn `width` local units wide.
  static TPen Of(const TStrokeBrush& brush, double width);
};

// A mitre reaching further from its corner than this many pen widths is drawn as a bevel: the
// reference's mitre limit.
inline constexpr double kMiterLimit = kStrokeMiterLimit;

// A point in local units.
struct TLocalPoint {
  double x, y;
};

class TStroker {
 public:
  // Strokes with `pen` under `device` (local units -> device pixels), appending to `out`, which
  // must outlive the stroker.
  TStroker(const TPen& pen, const TAffine& device, std::vector<TSegment>& out);

  // Strokes one flattened figure: `points` in local units, no two in a row alike. A closed figure
  // ends on its first point again (its last segment closes it); one that does not is stroked open.
  // A single point is a figure of no length: a dot with round caps, nothing with flat ones.
  void Figure(std::span<const TLocalPoint> points, bool closed);

  // The sides of the box `rect` (local units) that `sides` names, each on its own from corner to
  // corner, clockwise on screen from the top left, dashed as the pen says from each side's first
  // corner, every dash ending in a square half the width beyond its ends whatever the pen's cap:
  // how the reference draws them. A side of no length draws nothing.
  void Sides(const TRectF& rect, TSides sides);

 private:
  enum class TCap { Flat, Round };
  // A rectangle of local units, and the sides (TSide bits) whose dashes it covers.
  struct TBox {
    double x0, y0, x1, y1;
    unsigned sides;
  };
  // Where a dash starts or ends on a vertex of the figure: the direction of the segment beyond
  // it (a unit vector), to which it is joined there.
  struct TEnds {
    bool before = false, after = false;
    TLocalPoint beforeDirection{}, afterDirection{};
  };

  // A solid closed figure: its left offset and its right offset, each one polygon.
  void Ring(std::span<const TLocalPoint> points);
  // The figure dashed, a polygon for each dash.
  void Dashed(std::span<const TLocalPoint> points, bool closed);
  // One dash or open figure of at least two points.
  void Run(std::span<const TLocalPoint> points, const TEnds& ends);
  // A dash of no length at `p` on a segment of direction `d`: its two caps.
  void ZeroLengthDash(TLocalPoint p, TLocalPoint d);
  // How far along each of two pieces of directions `a` and `b` the crossing of their inner
  // offsets and the ends of those offsets reach from their common vertex: half * tan(turn / 2)
  // and half * sin(turn). The crossing closes the inner side exactly where both pieces are at
  // least that long; infinite for a reversal.
  double CrossingReach(TLocalPoint a, TLocalPoint b) const;
  // The join at `p` of a piece of direction `a` and length `lengthA` with the next one of
  // direction `b` and length `lengthB`: the offsets' points there, on each side, the inner ones
  // meeting at their crossing when `mayCross` and it reaches no further than the pieces.
  // Returns true when they go through the vertex instead, so that the pieces overlap there.
  bool Vertex(TLocalPoint p, TLocalPoint a, TLocalPoint b, double lengthA, double lengthB,
              bool mayCross);
  // The region a piece from `from` to `to` covers, with its round caps where asked.
  void Piece(TLocalPoint from, TLocalPoint to, bool startCap, bool endCap,
             std::vector<TLocalPoint>& region) const;
  // Takes the overlap of pieceA_ and pieceB_ (convex neighbours, wound alike) away once, so that
  // it is covered once; false when they do not overlap.
  bool TakeOverlap();
  // The points of the join from the offset point p + half * u to p + half * v (unit vectors
  // whose cross and dot products are `cross` and `dot`), not those two: a mitre's tip, an arc's
  // inner points, or none.
  void JoinBetween(std::vector<TLocalPoint>& to, TLocalPoint p, TLocalPoint u, TLocalPoint v,
                   double cross, double dot) const;
  // The points of the arc about `p` of radius half from p + half * u, turning by `sweep`
  // radians, fine enough for the flatness on the device, not its two ends.
  void ArcBetween(std::vector<TLocalPoint>& to, TLocalPoint p, TLocalPoint u, double sweep) const;
  // The caps of a run: from the end of the left offset to the end of the right one, and from the
  // start of the right one to the start of the left one, not those points themselves.
  void EndCap(TLocalPoint p, TLocalPoint d, const TEnds& ends);
  void StartCap(TLocalPoint p, TLocalPoint d, const TEnds& ends);
  // The dashes of a straight line `length` long, as distances from its start: the line itself
  // when solid, and a dash of no length where a gap ends right at its end.
  void DashIntervals(double length);
  // Lays the overlaps of `within` with the overlapping boxes from `from` on of other sides,
  // added or taken away, then theirs with the rest the other way.
  void Overlaps(std::size_t from, const TBox& within, bool add);
  void EmitBox(const TBox& box, bool add);
  // Maps a polygon to the device and appends its segments.
  void Emit(std::span<const TLocalPoint> polygon);

  double half_ = 0;
  TStrokeJoin join_;
  TCap cap_;
  std::vector<double> pattern_;  // local units, empty for a solid line
  double patternLength_ = 0;
  const TAffine device_;
  std::vector<TSegment>& out_;
  // The largest angle of one step of an arc.
  double arcStep_ = 0;
  // Kept between calls so that a stroke of many dashes allocates once.
  std::vector<TLocalPoint> left_, right_, polygon_, run_, first_, pieceA_, pieceB_, clipped_;
  // The regions of the first and last pieces (with their caps) of the run laid last, of the run
  // before it, and of the second run of a closed figure.
  std::vector<TLocalPoint> runStart_, runEnd_, previousEnd_, secondStart_;
  std::vector<std::size_t> throughCorner_;
  std::vector<TBox> boxes_, overlapping_;
  std::vector<std::pair<double, double>> intervals_;
};

}  // namespace ui::render
