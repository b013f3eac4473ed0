#pragma once
// Random paints and figures for the render tests: one generator, colours mostly opaque, solid
// colours and gradients of two or three points laid out anywhere near their rectangle.

#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "ui/base/Color.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Outline.h"

namespace ui::test {

class TRandomPaint {
 public:
  explicit TRandomPaint(std::uint32_t seed) : random_(seed) {}

  float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
  }
  int Integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  // Mostly opaque, sometimes translucent.
  TAlphaColor Color() {
    const unsigned a = Integer(0, 3) == 0 ? unsigned(Integer(60, 255)) : 255u;
    return a << 24 | unsigned(Integer(0, 255)) << 16 | unsigned(Integer(0, 255)) << 8 |
           unsigned(Integer(0, 255));
  }

  // Path data of one or two figures with every kind of command, absolute and relative, within
  // about (-20, -20)-(80, 80): sharp corners whose mitres reach far, curves, arcs.
  std::string PathData() {
    std::string d;
    auto number = [&](float lo, float hi) {
      d += ' ';
      d += std::to_string(Uniform(lo, hi));
    };
    const int figures = Integer(1, 2);
    for (int f = 0; f < figures; ++f) {
      d += "M";
      number(-20, 80);
      number(-20, 80);
      const int commands = Integer(2, 6);
      for (int c = 0; c < commands; ++c) {
        const bool relative = Integer(0, 1) == 1;
        const float lo = relative ? -15 : -20, hi = relative ? 15 : 80;
        static constexpr char kCommands[] = "LHVCSQTA";
        const char command = kCommands[Integer(0, 7)];
        d += ' ';
        d += char(relative ? command - 'A' + 'a' : command);
        const int pairs = command == 'C' ? 3 : command == 'S' || command == 'Q' ? 2 : 1;
        if (command == 'H' || command == 'V') {
          number(lo, hi);
        } else if (command == 'A') {
          number(2, 40);
          number(2, 40);
          number(-90, 90);
          d += Integer(0, 1) ? " 1" : " 0";
          d += Integer(0, 1) ? " 1" : " 0";
          number(lo, hi);
          number(lo, hi);
        } else {
          for (int p = 0; p < pairs * 2; ++p) number(lo, hi);
        }
      }
      if (Integer(0, 1)) d += " Z";
    }
    return d;
  }

  // A solid colour or a linear gradient.
  void Brush(TBrush& brush) {
    if (Integer(0, 1) == 0) {
      brush.SetKind(TBrushKind::Solid);
      brush.SetColor(Color());
      return;
    }
    brush.SetKind(TBrushKind::Gradient);
    TGradient& g = brush.Gradient();
    g.Points().Clear();
    const int n = Integer(2, 3);
    for (int i = 0; i < n; ++i) g.Points().Add(Color(), n == 2 ? float(i) : i * 0.5f);
    g.StartPosition().SetPoint({Uniform(-0.2f, 1.2f), Uniform(-0.2f, 1.2f)});
    g.StopPosition().SetPoint({Uniform(-0.2f, 1.2f), Uniform(-0.2f, 1.2f)});
  }

 private:
  std::mt19937 random_;
};

// The closed figure through `corners`, in their order.
inline TOutline Polygon(std::span<const TPointF> corners) {
  TPath path;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (i == 0)
      path.MoveTo(corners[i]);
    else
      path.LineTo(corners[i]);
  }
  path.Close();
  return TOutline::FromPath(std::move(path));
}

}  // namespace ui::test
