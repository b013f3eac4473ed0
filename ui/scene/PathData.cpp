/*
 * Reads path commands from text in one pass and builds a TPath, throwing TPathDataError at the
 * first thing it cannot read. Parse picks each command letter, or repeats the last one when a
 * number follows, and Command reads the operands and appends the segment. The steps share a read
 * position, the current point, the figure's start and the previous command with its control point,
 * which smooth segments need. Positions are worked out in double and narrowed to float only as
 * they enter the path.
 */
#include "ui/scene/PathData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace ui {

// The stored offset counts from 0 and the message from 1.
TPathDataError::TPathDataError(std::size_t offset, const std::string& what)
    : std::invalid_argument("at character " + std::to_string(offset + 1) + ": " + what),
      offset_(offset) {}

namespace {

// Double precision keeps rounding errors small when many relative steps add up.
struct TPoint {
  double x = 0, y = 0;
};

TPoint operator+(TPoint a, TPoint b) {
  return {a.x + b.x, a.y + b.y};
}
TPoint operator-(TPoint a, TPoint b) {
  return {a.x - b.x, a.y - b.y};
}
TPoint operator*(double k, TPoint a) {
  return {k * a.x, k * a.y};
}

constexpr double kLargest = 3.4028234663852886e38;  // the largest float

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Looks at one character only: a lone '-' passes here and is rejected by Number.
bool StartsNumber(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

// Serves for one Parse, which moves the path out. It holds only a view, so the text must outlive
// it.
class TParser {
 public:
  explicit TParser(std::string_view data) : data_(data) {}

  TPath Parse() {
    SkipSpaces();
    char command = 0;
    // Every pass must move at_ forward. Z reads no operands, so repeating it for a number would
    // loop forever; that case is an error instead. "M 0 0 10 0 10 10" gives one move and two
    // lines.
    while (at_ < data_.size()) {
      const char c = data_[at_];
      if (std::isalpha(static_cast<unsigned char>(c))) {
        command = c;
        commandAt_ = at_++;
        Command(command);
      } else if (command != 0 && StartsNumber(c) && (command != 'Z' && command != 'z')) {
        // The previous command again, a move's further pairs being lines.
        Command(command == 'M' ? 'L' : command == 'm' ? 'l' : command);
      } else {
        Fail(command == 0 ? "path data starts with a move (M or m)"
                          : "expected a command letter or a number, found " + Shown(c));
      }
      SkipSeparators();
    }
    return std::move(path_);
  }

 private:
  // Reports the position at_, so a caller must leave at_ on the offending character.
  [[noreturn]] void Fail(const std::string& what) const { throw TPathDataError(at_, what); }

  // A point as the figures keep it; relative steps that add up beyond single precision are an
  // error where the point ends.
  TPointF Float(TPoint p) const {
    // Written as a negated test so that not-a-number fails too.
    if (!(std::fabs(p.x) <= kLargest && std::fabs(p.y) <= kLargest))
      Fail("the point lies out of the range of coordinates");
    return {float(p.x), float(p.y)};
  }

  std::string Shown(char c) const {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
      return "a character that is no part of path data";
    return std::string("'") + c + "'";
  }

  void SkipSpaces() {
    while (at_ < data_.size() && IsSpace(data_[at_])) ++at_;
  }
  // Spaces and at most one comma.
  void SkipSeparators() {
    SkipSpaces();
    if (at_ < data_.size() && data_[at_] == ',') {
      ++at_;
      SkipSpaces();
    }
  }

  // Finds the end of the number itself, so numbers need no separator where the next character
  // cannot continue them: "10-5" reads as 10 and -5, "1.5.5" as 1.5 and .5.
  double Number() {
    SkipSeparators();
    if (at_ >= data_.size())
      Fail(std::string("expected a number after '") + data_[commandAt_] + "'");
    const std::size_t start = at_;
    std::size_t end = at_;
    if (data_[end] == '+' || data_[end] == '-') ++end;
    const std::size_t digitsAt = end;
    while (end < data_.size() && data_[end] >= '0' && data_[end] <= '9') ++end;
    if (end < data_.size() && data_[end] == '.') {
      ++end;
      while (end < data_.size() && data_[end] >= '0' && data_[end] <= '9') ++end;
    }
    const std::size_t mantissa = end - digitsAt;
    // "5." and ".5" are accepted, a lone "." is not.
    if (mantissa == 0 || (mantissa == 1 && data_[digitsAt] == '.'))
      Fail("expected a number, found " + (start < data_.size() ? Shown(data_[start]) : "the end"));
    // An 'e' counts as an exponent only with a digit after it, or after its sign; otherwise the
    // number ends before it.
    if (end < data_.size() && (data_[end] == 'e' || data_[end] == 'E')) {
      std::size_t e = end + 1;
      if (e < data_.size() && (data_[e] == '+' || data_[e] == '-')) ++e;
      if (e < data_.size() && data_[e] >= '0' && data_[e] <= '9') {
        while (e < data_.size() && data_[e] >= '0' && data_[e] <= '9') ++e;
        end = e;
      }
    }
    // from_chars takes no leading '+'.
    const std::size_t from = data_[start] == '+' ? start + 1 : start;
    double value = 0;
    const auto result = std::from_chars(data_.data() + from, data_.data() + end, value);
    // Figures are kept in single precision.
    if (result.ec != std::errc() || !(std::fabs(value) <= kLargest))
      Fail("the number is out of range");
    // Moved only on success, so errors point at the number's first character.
    at_ = end;
    return value;
  }

  // Takes exactly one character, so flags may be packed together: "0110" gives the flags 0 and 1,
  // then the number 10.
  bool Flag() {
    SkipSeparators();
    if (at_ < data_.size() && (data_[at_] == '0' || data_[at_] == '1')) return data_[at_++] == '1';
    Fail("expected an arc flag, 0 or 1, found " +
         (at_ < data_.size() ? Shown(data_[at_]) : std::string("the end")));
  }

  // Two statements fix the reading order, x before y. Callers update current_ only after their
  // last operand, so all the points of a relative curve are measured from its start.
  TPoint Point(bool relative) {
    const double x = Number();
    const double y = Number();
    return relative ? current_ + TPoint{x, y} : TPoint{x, y};
  }

  // A figure is open from its move on; a drawing command right after a close starts a new one
  // where the closed one started.
  void Begin() {
    if (!open_) {
      path_.MoveTo(Float(start_));
      open_ = true;
    }
  }

  void Command(char command) {
    const bool relative = command >= 'a' && command <= 'z';
    const char kind = char(relative ? command - 'a' + 'A' : command);
    // Uses commandAt_ because at_ has already passed the letter.
    if (path_.IsEmpty() && kind != 'M')
      throw TPathDataError(
          commandAt_, std::string("path data starts with a move (M or m), not '") + command + "'");
    TPoint control = current_;  // the control point a smooth segment reflects
    switch (kind) {
      case 'M':
        current_ = start_ = Point(relative);
        path_.MoveTo(Float(current_));
        open_ = true;
        break;
      case 'L':
        current_ = Point(relative);
        Begin();
        path_.LineTo(Float(current_));
        break;
      case 'H': {
        const double x = Number();
        current_.x = relative ? current_.x + x : x;
        Begin();
        path_.LineTo(Float(current_));
        break;
      }
      case 'V': {
        const double y = Number();
        current_.y = relative ? current_.y + y : y;
        Begin();
        path_.LineTo(Float(current_));
        break;
      }
      case 'C':
      case 'S': {
        // S mirrors the previous second control point through the current point: from (10, 0) with
        // control (8, -4) it gets (12, 4). After anything but C or S there is nothing to mirror,
        // and the current point serves.
        const TPoint c1 = kind == 'C' ? Point(relative)
                          : (lastKind_ == 'C' || lastKind_ == 'S')
                              ? current_ + (current_ - lastControl_)
                              : current_;
        const TPoint c2 = Point(relative);
        const TPoint end = Point(relative);
        Begin();
        path_.CurveTo(Float(c1), Float(c2), Float(end));
        control = c2;
        current_ = end;
        break;
      }
      case 'Q':
      case 'T': {
        const TPoint q = kind == 'Q' ? Point(relative)
                         : (lastKind_ == 'Q' || lastKind_ == 'T')
                             ? current_ + (current_ - lastControl_)
                             : current_;
        const TPoint end = Point(relative);
        Begin();
        // The cubic that is the same curve: control points two thirds of the way to q.
        path_.CurveTo(Float(current_ + (2.0 / 3) * (q - current_)),
                      Float(end + (2.0 / 3) * (q - end)), Float(end));
        // Keeps the quadratic's own control point, not one of the cubic's, since that is what T
        // mirrors.
        control = q;
        current_ = end;
        break;
      }
      case 'A': {
        const double rx = Number(), ry = Number(), rotation = Number();
        const bool large = Flag(), sweep = Flag();
        const TPoint end = Point(relative);
        Begin();
        Arc(std::fabs(rx), std::fabs(ry), rotation, large, sweep, end);
        current_ = end;
        break;
      }
      case 'Z':
        // A second Z in a row finds no open figure and adds nothing.
        if (open_) path_.Close();
        open_ = false;
        current_ = start_;
        break;
      default:
        // Steps back onto the letter so that the error points at it.
        --at_;
        Fail(std::string("unknown command '") + command + "'");
    }
    // Set after the switch, because S and T still need the previous values there.
    lastKind_ = kind;
    lastControl_ = control;
  }

  // The arc from the current point to `end` on the ellipse of radii rx, ry turned by `rotation`
  // degrees, as cubics of a quarter turn or less each; radii too small to reach are scaled up
  // until they do, and a radius of 0 draws a line.
  void Arc(double rx, double ry, double rotation, bool large, bool sweep, TPoint end) {
    const TPoint from = current_;
    // Equal ends fix no ellipse, so nothing is drawn.
    if (from.x == end.x && from.y == end.y) return;
    if (rx == 0 || ry == 0) {
      path_.LineTo(Float(end));
      return;
    }
    const double phi = rotation * std::numbers::pi / 180;
    const double cs = std::cos(phi), sn = std::sin(phi);
    // The mid-point between the ends, in the ellipse's own axes.
    const double dx = (from.x - end.x) / 2, dy = (from.y - end.y) / 2;
    const double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
    // Above 1 the ellipse cannot span both ends. From (0, 0) to (20, 0) with radii 5, lambda is 4,
    // so both radii double to 10 and keep their ratio.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
      rx *= std::sqrt(lambda);
      ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can leave num slightly below 0 after scaling, which would make the root not a
    // number.
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two centres fit the ends and radii; the flags choose between them.
    if (large == sweep) k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const TPoint centre{cs * cx1 - sn * cy1 + (from.x + end.x) / 2,
                        sn * cx1 + cs * cy1 + (from.y + end.y) / 2};
    auto angle = [](double ux, double uy) { return std::atan2(uy, ux); };
    const double start = angle((x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle((-x1 - cx1) / rx, (-y1 - cy1) / ry) - start;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    // At most a quarter turn a piece; an angle that is not a number (a degenerate ellipse) is
    // one piece rather than an int it cannot be.
    const double quarters = std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-9);
    const int pieces = quarters >= 2 ? int(std::min(quarters, 8.0)) : 1;
    const double step = delta / pieces;
    // Tangent length for a cubic piece, about 0.5523 for a quarter turn; negative when the arc
    // runs backwards, which turns the tangents round too.
    const double handle = 4.0 / 3 * std::tan(step / 4);
    auto on = [&](double t) {
      const double ex = rx * std::cos(t), ey = ry * std::sin(t);
      return TPoint{centre.x + cs * ex - sn * ey, centre.y + sn * ex + cs * ey};
    };
    auto tangent = [&](double t) {
      const double ex = -rx * std::sin(t), ey = ry * std::cos(t);
      return TPoint{cs * ex - sn * ey, sn * ex + cs * ey};
    };
    double t = start;
    for (int i = 0; i < pieces; ++i) {
      // The last piece ends on the given point itself, so rounding leaves no gap before the next
      // segment.
      const double t2 = i + 1 == pieces ? start + delta : t + step;
      const TPoint p1 = on(t), p2 = i + 1 == pieces ? end : on(t2);
      path_.CurveTo(Float(p1 + handle * tangent(t)), Float(p2 - handle * tangent(t2)), Float(p2));
      t = t2;
    }
  }

  std::string_view data_;
  std::size_t at_ = 0;
  std::size_t commandAt_ = 0;
  TPath path_;
  TPoint current_, start_, lastControl_;
  char lastKind_ = 0;
  bool open_ = false;
};

}  // namespace

// Empty or blank text gives an empty path, not an error.
TPath ParsePathData(std::string_view data) {
  return TParser(data).Parse();
}

}  // namespace ui
