// The value for a time: linear float and colour interpolation to the last bit, and the easing
// curves that other interpolation kinds use.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "ui/animation/ColorAnimation.h"
#include "ui/animation/FloatAnimation.h"
#include "ui/animation/Interpolation.h"

namespace ui {
namespace {

// Checks the pure functions that turn a time between 0 and 1 into a value, without a form or a
// clock. Float values are compared bit by bit and colours channel by channel, because the hover
// looks depend on the exact rounding. The curves are held to exact ends, to the relations between
// their In, Out and InOut forms, and to sample values within a tolerance. Linear is tested apart
// from the curves, since it must return its input unchanged.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationValueTest, FloatValueRoundsEveryStepToSingle) {
  struct Row {
    float start, stop, t, expected;
  };
  const Row rows[] = {
      {1.0f, 2.0f, 0.5f, 1.5f},          {1.0f, 0.5f, 0.5f, 0.75f}, {1.0f, 4.0f, 0.5f, 2.5f},
      {0.6f, 1.0f, 0.5f, 0.8000000119f},  // the red rectangle's first hover at 0.5 s
      {0.6f, 1.0f, 0.0f, 0.6f},          {0.6f, 1.0f, 1.0f, 1.0f},  {90.0f, 0.0f, 0.25f, 67.5f},
      {2.0f, 10.0f, 0.5f, 6.0f},         {-3.0f, 3.0f, 1.0f, 3.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.start << " -> " << r.stop << " at " << r.t);
    // Comparing the bits is stricter than ==, which takes 0.0 and -0.0 for equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(TFloatAnimation::ValueAt(r.start, r.stop, r.t)),
              std::bit_cast<std::uint32_t>(r.expected));
  }
}

TEST(AnimationValueTest, FloatValueIsNotComputedInWiderPrecision) {
  // s + (e - s) * t computed in double and rounded once differs from three single roundings for
  // these operands; the single-precision result is the one the animations must produce.
  const float s = 0.1f, e = 0.7f, t = 1.0f / 3.0f;
  // Storing each step in a float variable forces it to single precision, even where the compiler
  // may evaluate expressions in a wider type.
  const float single = [&] {
    const float d = e - s;
    const float p = d * t;
    return s + p;
  }();
  EXPECT_EQ(TFloatAnimation::ValueAt(s, e, t), single);
  const float wide = float(double(s) + (double(e) - double(s)) * double(t));
  // Guards the test itself: with operands for which both ways round alike, the check above would
  // pass for a double computation too.
  EXPECT_NE(single, wide) << "operands no longer tell the two ways apart";
}

TEST(AnimationValueTest, ColourChannelsTruncateTowardTheStartColour) {
  struct Row {
    TAlphaColor start, stop;
    float t;
    TAlphaColor expected;
  };
  // Each channel is start + (stop - start) * t with the change cut toward zero, so the result
  // leans to the start colour. Green from 0 to 255 at 0.5 moves by 127.5, cut to 127, and gives
  // 0x7F; from 255 to 0 it gives 255 - 127 = 128 or 0x80. At 0.999 the change 254.745 is cut to
  // 254 or 0xFE, so the stop colour is not reached early. Results outside 0 to 255 are clamped to
  // the channel, and a NaN time gives the start colour.
  const Row rows[] = {
      {0xFF0000FF, 0xFF00FFFF, 0.5f, 0xFF007FFF},  // blue -> cyan: green 127
      {0xFF00FFFF, 0xFF0000FF, 0.5f, 0xFF0080FF},  // cyan -> blue: green 128
      {0xFF000000, 0xFFFFFF00, 0.5f, 0xFF7F7F00},  // black -> yellow
      {0xFFFFFF00, 0xFF000000, 0.5f, 0xFF808000},  // yellow -> black
      {0xFF0000FF, 0xFF00FFFF, 0.25f, 0xFF003FFF},
      {0xFFFF0000, 0xFF000000, 0.5f, 0xFF800000},  // red -> black
      {0x00000000, 0xFFFFFFFF, 0.5f, 0x7F7F7F7F},  // alpha takes part like the others
      {0x12345678, 0x9ABCDEF0, 0.0f, 0x12345678},
      {0x12345678, 0x9ABCDEF0, 1.0f, 0x9ABCDEF0},
      {0xFF0000FF, 0xFF00FFFF, 0.999f, 0xFF00FEFF},
      // Overshooting curves and times that are not numbers stay within the channels.
      {0x00FF00FF, 0xFF00FF00, 1.5f, 0xFF00FF00},
      {0x00FF00FF, 0xFF00FF00, -0.5f, 0x00FF00FF},
      {0x10203040, 0x50607080, kNaN, 0x10203040},
      {0x10203040, 0x50607080, kInf, 0xFFFFFFFF},
      {0x10203040, 0x50607080, -kInf, 0x00000000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << r.start << " -> " << r.stop << " at " << r.t);
    EXPECT_EQ(TColorAnimation::ValueAt(r.start, r.stop, r.t), r.expected);
  }
}

// A curve missing from this list is not covered by the tests of ends and mirrors. Linear cannot
// join it: its In and Out forms are equal, and the mirror test demands that In is below Out in the
// first half.
const TInterpolationType kCurves[] = {
    TInterpolationType::Quadratic, TInterpolationType::Cubic,      TInterpolationType::Quartic,
    TInterpolationType::Quintic,   TInterpolationType::Sinusoidal, TInterpolationType::Exponential,
    TInterpolationType::Circular,  TInterpolationType::Elastic,    TInterpolationType::Back,
    TInterpolationType::Bounce};
const TAnimationType kTypes[] = {TAnimationType::In, TAnimationType::Out, TAnimationType::InOut};

TEST(AnimationValueTest, LinearIsTheIdentityWhateverTheType) {
  for (TAnimationType type : kTypes)
    for (float t : {0.0f, 1e-7f, 0.1f, 1.0f / 3.0f, 0.5f, 0.9999999f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << "type " << int(type) << " t " << t);
      // Bit equality rules out even a harmless looking detour such as 1 - (1 - t), which would
      // lose the low bits of 1e-7.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(Interpolate(t, TInterpolationType::Linear, type)),
                std::bit_cast<std::uint32_t>(t));
    }
}

TEST(AnimationValueTest, EveryCurveStartsAndEndsExactly) {
  for (TInterpolationType kind : kCurves)
    for (TAnimationType type : kTypes) {
      SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << " type " << int(type));
      EXPECT_EQ(Interpolate(0.0f, kind, type), 0.0f);
      EXPECT_EQ(Interpolate(1.0f, kind, type), 1.0f);
      // Times outside 0 to 1 give the nearer end, and NaN counts as 0, even for the curves that
      // leave that range on the way.
      EXPECT_EQ(Interpolate(-0.5f, kind, type), 0.0f);
      EXPECT_EQ(Interpolate(1.5f, kind, type), 1.0f);
      EXPECT_EQ(Interpolate(kNaN, kind, type), 0.0f);
    }
}

TEST(AnimationValueTest, OutAndInOutMirrorTheInCurve) {
  for (TInterpolationType kind : kCurves) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(kind));
    EXPECT_NEAR(Interpolate(0.5f, kind, TAnimationType::InOut), 0.5f, 1e-6f);
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      SCOPED_TRACE(::testing::Message() << "t " << t);
      const float in = Interpolate(t, kind, TAnimationType::In);
      const float out = Interpolate(t, kind, TAnimationType::Out);
      // Out is In turned around both axes. For Quadratic at 0.25 it is 1 - 0.75 * 0.75 = 0.4375.
      EXPECT_NEAR(out, 1.0f - Interpolate(1.0f - t, kind, TAnimationType::In), 1e-6f);
      EXPECT_NEAR(Interpolate(t, kind, TAnimationType::InOut) +
                      Interpolate(1.0f - t, kind, TAnimationType::InOut),
                  1.0f, 1e-5f);
      if (t < 0.5f) {
        // The first half of InOut is the whole In curve at double speed and half height: Cubic at
        // 0.25 gives 0.5 cubed / 2 = 0.0625.
        EXPECT_NEAR(Interpolate(t, kind, TAnimationType::InOut),
                    Interpolate(2 * t, kind, TAnimationType::In) / 2, 1e-6f);
      }
      // Every "In" curve lags behind its "Out" mirror in the first half.
      if (t < 0.5f && kind != TInterpolationType::Elastic && kind != TInterpolationType::Bounce) {
        // Elastic and Bounce are left out because they swing back and forth, so In need not stay
        // below Out at each time.
        EXPECT_LT(in, out);
      }
    }
  }
}

TEST(AnimationValueTest, CurvesHaveTheirKnownShape) {
  struct Row {
    TInterpolationType kind;
    TAnimationType type;
    float t, expected;
  };
  // The expected values follow from the usual easing formulas. Circular In at 0.6 is 1 - sqrt(1 -
  // 0.36) = 0.2, Exponential In at 0.5 is 2 to the power -5 = 0.03125, and Quintic Out at 0.5 is 1
  // - 1/32 = 0.96875. Bounce Out touches 1 for the first time at 1/2.75, long before its end.
  const Row rows[] = {
      {TInterpolationType::Quadratic, TAnimationType::In, 0.5f, 0.25f},
      {TInterpolationType::Quadratic, TAnimationType::Out, 0.5f, 0.75f},
      {TInterpolationType::Cubic, TAnimationType::In, 0.5f, 0.125f},
      {TInterpolationType::Cubic, TAnimationType::InOut, 0.25f, 0.0625f},
      {TInterpolationType::Quartic, TAnimationType::In, 0.5f, 0.0625f},
      {TInterpolationType::Quintic, TAnimationType::Out, 0.5f, 0.96875f},
      {TInterpolationType::Sinusoidal, TAnimationType::In, 0.5f, 0.29289322f},
      {TInterpolationType::Exponential, TAnimationType::In, 0.5f, 0.03125f},
      {TInterpolationType::Circular, TAnimationType::In, 0.6f, 0.2f},
      {TInterpolationType::Back, TAnimationType::In, 0.5f, -0.0876975f},
      {TInterpolationType::Bounce, TAnimationType::Out, 0.5f, 0.765625f},
      {TInterpolationType::Bounce, TAnimationType::Out, 1.0f / 2.75f, 1.0f},
      {TInterpolationType::Elastic, TAnimationType::Out, 0.15f, 1.0f + 1.0f / std::exp2(1.5f)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "kind " << int(r.kind) << " type " << int(r.type) << " t " << r.t);
    // A tolerance is needed here, unlike at the ends, because sines, roots and powers need not
    // round alike on every maths library.
    EXPECT_NEAR(Interpolate(r.t, r.kind, r.type), r.expected, 2e-6f);
  }
  // Back dips below 0 and Elastic overshoots past 1: the curves are not clamped in between.
  EXPECT_LT(Interpolate(0.2f, TInterpolationType::Back, TAnimationType::In), 0.0f);
  EXPECT_GT(Interpolate(0.2f, TInterpolationType::Elastic, TAnimationType::Out), 1.0f);
}

}  // namespace
}  // namespace ui
