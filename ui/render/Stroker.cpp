#include "ui/render/Stroker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ui::render {

namespace {

using P = TLocalPoint;

P operator+(P a, P b) {
  return {a.x + b.x, a.y + b.y};
}
P operator-(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}
P operator-(P a) {
  return {-a.x, -a.y};
}
P operator*(double k, P a) {
  return {k * a.x, k * a.y};
}
double Dot(P a, P b) {
  return a.x * b.x + a.y * b.y;
}
double Cross(P a, P b) {
  return a.x * b.y - a.y * b.x;
}
double Length(P a) {
  return std::sqrt(Dot(a, a));
}
// The left normal of a direction: the direction turned a quarter towards +y from +x.
P Normal(P d) {
  return {-d.y, d.x};
}
bool Same(P a, P b) {
  return a.x == b.x && a.y == b.y;
}
// Whether the way from direction a to direction b turns towards the left normal. A reversal
// counts as a turn one way or the other by the sign of its zero.
bool TurnsLeft(double cross) {
  return cross > 0 || (cross == 0 && !std::signbit(cross));
}

constexpr double kPi = std::numbers::pi;

// Arcs of more steps than this are drawn with this many: a circle of a million pixels still stays
// within a pixel of its course.
constexpr int kMostArcSteps = 4096;

// A figure longer than this many repeats of its dash pattern is drawn solid rather than as that
// many polygons (a pen so thin against the figure's length that its dashes are specks).
constexpr double kMostPatterns = 100000;

}  // namespace

TPen TPen::Of(const TStrokeBrush& brush, double width) {
  return {width, brush.Join(), brush.Cap(), brush.Dash()};
}

TStroker::TStroker(const TPen& pen, const TAffine& device, std::vector<TSegment>& out)
    : half_(pen.width / 2),
      join_(pen.join),
      cap_(pen.cap == TStrokeCap::Round ? TCap::Round : TCap::Flat),
      device_(device),
      out_(out) {
  // Custom has no pattern (DashPattern is empty for it) and is drawn solid, as the reference does.
  for (float unit : DashPattern(pen.dash)) pattern_.push_back(unit * pen.width);
  for (double length : pattern_) patternLength_ += length;
  // The pen's circle becomes an ellipse on the device whose longest radius is the half width
  // times the device's largest stretch; a chord of angle a lies radius * (1 - cos(a / 2)) inside
  // it.
  const double a =
      device.xx * device.xx + device.xy * device.xy + device.yx * device.yx + device.yy * device.yy;
  const double det = device.Determinant();
  const double stretch = std::sqrt((a + std::sqrt(std::max(0.0, a * a - 4 * det * det))) / 2);
  const double radius = half_ * stretch;
  arcStep_ = radius > kFlatness ? 2 * std::acos(1 - kFlatness / radius) : kPi / 2;
  if (!(arcStep_ > 0)) arcStep_ = kPi / 2;
}

void TStroker::Figure(std::span<const TLocalPoint> points, bool closed) {
  if (!(half_ > 0) || points.empty()) return;
  if (points.size() == 1) {
    // A dot is the two round caps of a dash of no length, in any direction.
    if (cap_ == TCap::Round) ZeroLengthDash(points[0], {1, 0});
    return;
  }
  closed = closed && points.size() >= 3 && Same(points.front(), points.back());
  if (closed && points.size() == 3 && pattern_.empty()) {
    // There and back along one segment: a line whose ends are the joins at its two turns, round
    // or (a mitre past any limit) flat.
    const TCap cap = cap_;
    cap_ = join_ == TStrokeJoin::Round ? TCap::Round : TCap::Flat;
    Run(points.first(2), {});
    cap_ = cap;
    return;
  }
  double length = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) length += Length(points[i + 1] - points[i]);
  if (!std::isfinite(length)) return;
  if (pattern_.empty() || !(length / patternLength_ <= kMostPatterns)) {
    if (closed)
      Ring(points);
    else
      Run(points, {});
    return;
  }
  Dashed(points, closed);
}

void TStroker::Sides(const TRectF& rect, TSides sides) {
  if (!(half_ > 0)) return;
  boxes_.clear();
  const double l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
  auto side = [&](unsigned which, P from, P to) {
    const double length = Length(to - from);
    if (!(length > 0) || !std::isfinite(length)) return;
    const P d = (1 / length) * (to - from);
    // Across the side, half the pen each way; along it, half the pen beyond each dash's ends.
    const double acrossX = std::fabs(d.y) * half_, acrossY = std::fabs(d.x) * half_;
    DashIntervals(length);
    for (const auto& [s0, s1] : intervals_) {
      const P a = from + (s0 - half_) * d, c = from + (s1 + half_) * d;
      boxes_.push_back({std::min(a.x, c.x) - acrossX, std::min(a.y, c.y) - acrossY,
                        std::max(a.x, c.x) + acrossX, std::max(a.y, c.y) + acrossY, which});
    }
  };
  if (sides & TSide::Top) side(TSide::Top, {l, t}, {r, t});
  if (sides & TSide::Right) side(TSide::Right, {r, t}, {r, b});
  if (sides & TSide::Bottom) side(TSide::Bottom, {r, b}, {l, b});
  if (sides & TSide::Left) side(TSide::Left, {l, b}, {l, t});
  // The dashes of one side only meet end to end; those of different sides overlap about the
  // corners (and all along a box thinner than the pen). Their union, as the reference draws it,
  // by inclusion and exclusion: each overlap of two sides taken away, of three added again, of
  // four taken away.
  // Only boxes that reach into another side's band are looked at, in order of their left edges.
  TBox bands[4];
  bool banded[4] = {};
  auto bandOf = [](unsigned side) {
    return side == TSide::Top ? 0 : side == TSide::Right ? 1 : side == TSide::Bottom ? 2 : 3;
  };
  for (const TBox& box : boxes_) {
    EmitBox(box, true);
    TBox& band = bands[bandOf(box.sides)];
    bool& known = banded[bandOf(box.sides)];
    band = known ? TBox{std::min(band.x0, box.x0), std::min(band.y0, box.y0),
                        std::max(band.x1, box.x1), std::max(band.y1, box.y1), box.sides}
                 : box;
    known = true;
  }
  overlapping_.clear();
  for (const TBox& box : boxes_)
    for (int other = 0; other < 4; ++other)
      if (banded[other] && bands[other].sides != box.sides && box.x0 < bands[other].x1 &&
          bands[other].x0 < box.x1 && box.y0 < bands[other].y1 && bands[other].y0 < box.y1) {
        overlapping_.push_back(box);
        break;
      }
  // Past this many (a box far thinner than it is long, under a very fine pattern) the sides are
  // left overlapping, their edges there a little dark, rather than take a long while.
  constexpr std::size_t kMostOverlapping = 4096;
  if (overlapping_.size() > kMostOverlapping) return;
  std::sort(overlapping_.begin(), overlapping_.end(),
            [](const TBox& a, const TBox& b) { return a.x0 < b.x0; });
  for (std::size_t i = 0; i < overlapping_.size(); ++i) Overlaps(i + 1, overlapping_[i], false);
}

void TStroker::Overlaps(std::size_t from, const TBox& within, bool add) {
  for (std::size_t k = from; k < overlapping_.size(); ++k) {
    const TBox& other = overlapping_[k];
    if (other.x0 >= within.x1) return;  // nor any after it
    if (within.sides & other.sides) continue;
    const TBox both{std::max(within.x0, other.x0), std::max(within.y0, other.y0),
                    std::min(within.x1, other.x1), std::min(within.y1, other.y1),
                    within.sides | other.sides};
    if (!(both.x0 < both.x1 && both.y0 < both.y1)) continue;
    EmitBox(both, add);
    Overlaps(k + 1, both, !add);
  }
}

void TStroker::EmitBox(const TBox& box, bool add) {
  const TLocalPoint corners[] = {
      {box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y0}, {box.x0, box.y0}};
  if (add) {
    Emit(corners);
  } else {
    const TLocalPoint reversed[] = {corners[3], corners[2], corners[1], corners[0]};
    Emit(reversed);
  }
}

void TStroker::DashIntervals(double length) {
  intervals_.clear();
  if (pattern_.empty() || !(length / patternLength_ <= kMostPatterns)) {
    intervals_.push_back({0, length});
    return;
  }
  std::size_t element = 0;
  double left = pattern_[0], s = 0, start = 0;
  bool on = true;
  while (left < length - s) {
    s += left;
    if (on)
      intervals_.push_back({start, s});
    else
      start = s;
    on = !on;
    element = (element + 1) % pattern_.size();
    left = pattern_[element];
  }
  if (on)
    intervals_.push_back({start, length});
  else if (left == length - s)
    intervals_.push_back({length, length});  // a dash of no length at the end
}

void TStroker::Ring(std::span<const TLocalPoint> points) {
  const std::size_t n = points.size() - 1;  // segments; the last point is the first
  auto at = [&](std::size_t k) { return points[k % n]; };
  // Each corner takes away, once, a region where its two pieces overlap (where the inner offsets
  // cross, or the overlap itself), which reaches `back` along the piece before it from the corner
  // and `ahead` along the piece after. Where every corner does and those regions meet along
  // every piece, all of them may share a point (a pen wider than the figure, its inner offset
  // turned inside out) that would be taken away as often as it is covered, leaving a hole: one
  // corner then goes through its vertex and keeps its overlap.
  bool cycle = true;
  double previousAhead = 0, firstBack = 0;
  std::size_t spared = 0;
  double sparedReach = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < n && cycle; ++k) {
    const P before = at(k + n - 1), p = at(k), after = at(k + 1);
    const double lengthA = Length(p - before), lengthB = Length(after - p);
    const P a = (1 / lengthA) * (p - before), b = (1 / lengthB) * (after - p);
    const double cross = Cross(a, b), dot = Dot(a, b);
    if (cross == 0 && dot > 0) cycle = false;
    const double reach = CrossingReach(a, b);
    double back = reach, ahead = reach;
    if (!(reach <= std::min(lengthA, lengthB))) {
      back = lengthB * std::max(0.0, -dot) + half_ * std::fabs(cross);
      ahead = lengthA * std::max(0.0, -dot) + half_ * std::fabs(cross);
    } else if (reach < sparedReach) {
      spared = k;
      sparedReach = reach;
    }
    if (k == 0) firstBack = back;
    if (k > 0 && !(previousAhead + back > lengthA)) cycle = false;
    previousAhead = ahead;
  }
  if (cycle && !(previousAhead + firstBack > Length(points[n] - points[n - 1]))) cycle = false;
  left_.clear();
  right_.clear();
  throughCorner_.clear();
  for (std::size_t k = 0; k < n; ++k) {
    const P before = at(k + n - 1), p = at(k), after = at(k + 1);
    const double lengthA = Length(p - before), lengthB = Length(after - p);
    const bool spare = cycle && k == spared;
    if (Vertex(p, (1 / lengthA) * (p - before), (1 / lengthB) * (after - p), lengthA, lengthB,
               !spare) &&
        !spare)
      throughCorner_.push_back(k);
  }
  Emit(left_);
  std::reverse(right_.begin(), right_.end());
  Emit(right_);
  for (std::size_t k : throughCorner_) {
    Piece(at(k + n - 1), at(k), false, false, pieceA_);
    Piece(at(k), at(k + 1), false, false, pieceB_);
    TakeOverlap();
  }
}

void TStroker::Dashed(std::span<const TLocalPoint> points, bool closed) {
  std::size_t element = 0;
  double left = pattern_[0];  // of the current dash or gap
  bool on = true;
  run_.assign(1, points[0]);
  TEnds ends, firstEnds;
  // A closed figure's first dash is held until its end, to which it may join.
  bool firstDone = false;
  // Neighbouring dashes overlap where a gap turns a corner: the overlap of each dash's end with
  // the next one's start is taken away once. That of the last dash with the first only where
  // some other two do not overlap, so that the overlaps taken away never go all the way round a
  // small figure (see Ring).
  bool havePrevious = false, haveSecond = false, someApart = false;
  auto overlap = [&](const std::vector<TLocalPoint>& end, const std::vector<TLocalPoint>& start) {
    pieceA_ = end;
    pieceB_ = start;
    if (!TakeOverlap()) someApart = true;
  };
  auto neighbours = [&] {
    if (havePrevious) {
      overlap(previousEnd_, runStart_);
    } else if (firstDone && !haveSecond) {
      secondStart_ = runStart_;
      haveSecond = true;
    }
    previousEnd_ = runEnd_;
    havePrevious = true;
  };
  auto push = [&](P p) {
    if (!Same(p, run_.back())) run_.push_back(p);
  };
  auto finish = [&] {
    if (closed && !firstDone) {
      first_ = run_;
      firstEnds = ends;
      firstDone = true;
    } else if (run_.size() >= 2) {
      Run(run_, ends);
      neighbours();
    }
  };
  P direction{1, 0};  // of the last segment
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const P a = points[k], b = points[k + 1];
    const double length = Length(b - a);
    const P d = (1 / length) * (b - a);
    double s = 0;  // along this segment
    for (;;) {
      if (left < length - s) {
        s += left;
        const P q = s == 0 ? a : a + (s / length) * (b - a);
        if (on) {
          // Ended right on the vertex before: drawn joined to this segment.
          if (s == 0) {
            ends.after = true;
            ends.afterDirection = d;
          } else {
            push(q);
          }
          finish();
        } else {
          run_.assign(1, q);
          ends = {};
          // Started right on the vertex before: joined to the segment that came to it.
          if (s == 0) {
            ends.before = true;
            ends.beforeDirection = direction;
          }
        }
        on = !on;
        element = (element + 1) % pattern_.size();
        left = pattern_[element];
      } else {
        left -= length - s;
        if (on) push(b);
        break;
      }
    }
    direction = d;
  }
  // A gap that ends right at the end gives way to a dash of no length there.
  const bool onAtEnd = on || left == 0;
  if (!closed) {
    if (on) {
      Run(run_, ends);
      neighbours();
    } else if (onAtEnd) {
      ZeroLengthDash(points.back(), direction);
      neighbours();
    }
    return;
  }
  if (!firstDone) {
    // One dash all the way round.
    Ring(points);
    return;
  }
  if (onAtEnd && on) {
    // The last dash runs on into the first through the join at the start.
    for (std::size_t i = 1; i < first_.size(); ++i) push(first_[i]);
    ends.after = firstEnds.after;
    ends.afterDirection = firstEnds.afterDirection;
    Run(run_, ends);
  } else {
    if (onAtEnd) {
      firstEnds.before = true;
      firstEnds.beforeDirection = direction;
    }
    Run(first_, firstEnds);
  }
  if (haveSecond) overlap(runEnd_, secondStart_);
  if (havePrevious && someApart) overlap(previousEnd_, runStart_);
}

double TStroker::CrossingReach(TLocalPoint a, TLocalPoint b) const {
  const double cross = std::fabs(Cross(a, b)), dot = Dot(a, b);
  if (!(1 + dot > 0)) return std::numeric_limits<double>::infinity();
  return half_ * (dot >= 0 ? cross : cross / (1 + dot));
}

bool TStroker::Vertex(TLocalPoint p, TLocalPoint a, TLocalPoint b, double lengthA, double lengthB,
                      bool mayCross) {
  const double cross = Cross(a, b), dot = Dot(a, b);
  const P na = Normal(a), nb = Normal(b);
  if (cross == 0 && dot > 0) {
    left_.push_back(p + half_ * nb);
    right_.push_back(p - half_ * nb);
    return false;
  }
  const bool turnsLeft = TurnsLeft(cross);
  // The outer side: the offsets' join.
  const double side = turnsLeft ? -1 : 1;
  std::vector<TLocalPoint>& outer = turnsLeft ? right_ : left_;
  std::vector<TLocalPoint>& inner = turnsLeft ? left_ : right_;
  outer.push_back(p + (side * half_) * na);
  JoinBetween(outer, p, side * na, side * nb, cross, dot);
  outer.push_back(p + (side * half_) * nb);
  // The inner side: where the offsets cross, if that lies within both pieces (so that no pixel
  // is covered twice there); otherwise through the corner.
  if (mayCross && CrossingReach(a, b) <= std::min(lengthA, lengthB)) {
    inner.push_back(p + (-side * half_ / (1 + dot)) * (na + nb));
    return false;
  }
  inner.push_back(p - (side * half_) * na);
  inner.push_back(p);
  inner.push_back(p - (side * half_) * nb);
  return true;
}

void TStroker::JoinBetween(std::vector<TLocalPoint>& to, TLocalPoint p, TLocalPoint u,
                           TLocalPoint v, double cross, double dot) const {
  switch (join_) {
    case TStrokeJoin::Miter: {
      // The mitre reaches half / cos(turn / 2) from the corner; cos(turn / 2)^2 = (1 + dot) / 2.
      const double cosHalf = std::sqrt(std::max(0.0, (1 + dot) / 2));
      if (cosHalf * kMiterLimit >= 1) to.push_back(p + (half_ / (1 + dot)) * (u + v));
      return;
    }
    case TStrokeJoin::Round:
      ArcBetween(to, p, u, std::atan2(cross, dot));
      return;
    case TStrokeJoin::Bevel:
      return;
  }
}

void TStroker::ArcBetween(std::vector<TLocalPoint>& to, TLocalPoint p, TLocalPoint u,
                          double sweep) const {
  double count = std::ceil(std::fabs(sweep) / arcStep_);
  if (!(count >= 1)) count = 1;  // also catches not-a-number
  const int steps = int(std::min(count, double(kMostArcSteps)));
  const double c = std::cos(sweep / steps), s = std::sin(sweep / steps);
  P r = u;
  for (int k = 1; k < steps; ++k) {
    r = {r.x * c - r.y * s, r.x * s + r.y * c};
    to.push_back(p + half_ * r);
  }
}

void TStroker::Run(std::span<const TLocalPoint> points, const TEnds& ends) {
  if (points.size() < 2) return;
  const std::size_t n = points.size() - 1;  // segments
  left_.clear();
  right_.clear();
  P first = points[1] - points[0];
  double firstLength = Length(first);
  first = (1 / firstLength) * first;
  left_.push_back(points[0] + half_ * Normal(first));
  right_.push_back(points[0] - half_ * Normal(first));
  P a = first;
  double lengthA = firstLength;
  throughCorner_.clear();
  for (std::size_t k = 1; k < n; ++k) {
    const P step = points[k + 1] - points[k];
    const double lengthB = Length(step);
    const P b = (1 / lengthB) * step;
    if (Vertex(points[k], a, b, lengthA, lengthB, true)) throughCorner_.push_back(k);
    a = b;
    lengthA = lengthB;
  }
  left_.push_back(points[n] + half_ * Normal(a));
  right_.push_back(points[n] - half_ * Normal(a));
  polygon_.assign(left_.begin(), left_.end());
  EndCap(points[n], a, ends);
  polygon_.insert(polygon_.end(), right_.rbegin(), right_.rend());
  StartCap(points[0], first, ends);
  Emit(polygon_);
  const bool round = cap_ == TCap::Round;
  const bool startCap = round && !ends.before, endCap = round && !ends.after;
  for (std::size_t k : throughCorner_) {
    Piece(points[k - 1], points[k], startCap && k == 1, false, pieceA_);
    Piece(points[k], points[k + 1], false, endCap && k + 1 == n, pieceB_);
    TakeOverlap();
  }
  Piece(points[0], points[1], startCap, endCap && n == 1, runStart_);
  Piece(points[n - 1], points[n], startCap && n == 1, endCap, runEnd_);
}

void TStroker::Piece(TLocalPoint from, TLocalPoint to, bool startCap, bool endCap,
                     std::vector<TLocalPoint>& region) const {
  const P d = (1 / Length(to - from)) * (to - from), n = Normal(d);
  region.clear();
  region.push_back(from + half_ * n);
  region.push_back(to + half_ * n);
  if (endCap) ArcBetween(region, to, n, -kPi);
  region.push_back(to - half_ * n);
  region.push_back(from - half_ * n);
  if (startCap) ArcBetween(region, from, -n, -kPi);
}

bool TStroker::TakeOverlap() {
  if (pieceA_.size() < 3 || pieceB_.size() < 3) return false;
  // pieceA_ clipped to each edge of pieceB_ in turn (both convex and wound alike).
  double area = 0;
  for (std::size_t i = 0; i < pieceB_.size(); ++i)
    area += Cross(pieceB_[i], pieceB_[(i + 1) % pieceB_.size()]);
  if (area == 0) return false;
  const double sign = area > 0 ? 1 : -1;
  polygon_ = pieceA_;
  for (std::size_t i = 0; i < pieceB_.size() && polygon_.size() >= 3; ++i) {
    const P e0 = pieceB_[i], e1 = pieceB_[(i + 1) % pieceB_.size()];
    auto inside = [&](P p) { return sign * Cross(e1 - e0, p - e0); };
    clipped_.clear();
    for (std::size_t j = 0; j < polygon_.size(); ++j) {
      const P p = polygon_[j], q = polygon_[(j + 1) % polygon_.size()];
      const double ip = inside(p), iq = inside(q);
      if (ip >= 0) clipped_.push_back(p);
      if ((ip >= 0) != (iq >= 0)) clipped_.push_back(p + (ip / (ip - iq)) * (q - p));
    }
    polygon_.swap(clipped_);
  }
  if (polygon_.size() < 3) return false;
  // Laid the other way round: the overlap, covered twice, counts once.
  std::reverse(polygon_.begin(), polygon_.end());
  Emit(polygon_);
  return true;
}

void TStroker::ZeroLengthDash(TLocalPoint p, TLocalPoint d) {
  runStart_.clear();
  runEnd_.clear();
  if (cap_ == TCap::Flat) return;
  const P n = Normal(d);
  polygon_.assign(1, p + half_ * n);
  EndCap(p, d, {});
  polygon_.push_back(p - half_ * n);
  StartCap(p, d, {});
  Emit(polygon_);
  runStart_ = runEnd_ = polygon_;
}

// The caps of the reference: a dash that ends or starts right on a vertex has the join there
// drawn and its cap turned along the segment that comes to the vertex.
void TStroker::EndCap(TLocalPoint p, TLocalPoint d, const TEnds& ends) {
  const P n = Normal(d);
  if (!ends.after) {
    switch (cap_) {
      case TCap::Flat:
        return;
      case TCap::Round:
        ArcBetween(polygon_, p, n, -kPi);
        return;
    }
  }
  const P b = ends.afterDirection, nb = Normal(b);
  const double cross = Cross(d, b), dot = Dot(d, b);
  const bool turnsLeft = TurnsLeft(cross);
  if (cap_ == TCap::Flat) {
    // The join, then the flat end through the vertex.
    if (turnsLeft) {
      polygon_.push_back(p);
      polygon_.push_back(p - half_ * nb);
      JoinBetween(polygon_, p, -nb, -n, -cross, dot);
    } else {
      JoinBetween(polygon_, p, n, nb, cross, dot);
      polygon_.push_back(p + half_ * nb);
      polygon_.push_back(p);
    }
    return;
  }
  // The round cap holds a round or bevelled join, and the offset point on the next segment; a
  // mitre's tip reaches beyond it.
  const double cosHalf = std::sqrt(std::max(0.0, (1 + dot) / 2));
  if (join_ != TStrokeJoin::Miter || cosHalf * kMiterLimit < 1) {
    ArcBetween(polygon_, p, n, -kPi);
    return;
  }
  const double turn = std::atan2(cross, dot);
  const P tip = p + ((turnsLeft ? -half_ : half_) / (1 + dot)) * (n + nb);
  if (turnsLeft) {
    ArcBetween(polygon_, p, n, turn - kPi);
    polygon_.push_back(p - half_ * nb);
    polygon_.push_back(tip);
  } else {
    polygon_.push_back(tip);
    polygon_.push_back(p + half_ * nb);
    ArcBetween(polygon_, p, nb, -kPi - turn);
  }
}

void TStroker::StartCap(TLocalPoint p, TLocalPoint d, const TEnds& ends) {
  const P n = Normal(d);
  if (!ends.before) {
    switch (cap_) {
      case TCap::Flat:
        return;
      case TCap::Round:
        ArcBetween(polygon_, p, -n, -kPi);
        return;
    }
  }
  const P z = ends.beforeDirection, nz = Normal(z);
  const double cross = Cross(z, d), dot = Dot(z, d);
  const bool turnsLeft = TurnsLeft(cross);
  const bool round = cap_ == TCap::Round;
  const double turn = round ? std::atan2(cross, dot) : 0;
  if (turnsLeft) {
    JoinBetween(polygon_, p, -n, -nz, -cross, dot);
    polygon_.push_back(p - half_ * nz);
    if (round)
      ArcBetween(polygon_, p, -nz, turn - kPi);
    else
      polygon_.push_back(p);
  } else {
    if (round)
      ArcBetween(polygon_, p, -n, -kPi - turn);
    else
      polygon_.push_back(p);
    polygon_.push_back(p + half_ * nz);
    JoinBetween(polygon_, p, nz, n, cross, dot);
  }
}

void TStroker::Emit(std::span<const TLocalPoint> polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return;
  auto map = [&](P p) { return P{device_.MapX(p.x, p.y), device_.MapY(p.x, p.y)}; };
  const P start = map(polygon[0]);
  P from = start;
  for (std::size_t i = 1; i <= n; ++i) {
    const P to = i == n ? start : map(polygon[i]);
    if (!Same(from, to)) out_.push_back({from.x, from.y, to.x, to.y});
    from = to;
  }
}

}  // namespace ui::render
