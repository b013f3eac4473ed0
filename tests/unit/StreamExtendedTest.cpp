/*
 * Checks an 80-bit extended value's decoding to float and double, and its encoding from double,
 * bit for bit. A table of hand-worked cases pins rounding, overflow, denormals and odd encodings.
 * Random values are then decoded and compared with the processor's own conversions, which serve as
 * the oracle. Both random tests use fixed seeds and take raw generator output, so a failing value
 * comes back on the next run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "ui/stream/Extended.h"

namespace ui::stream {
namespace {

// Results are compared as bits because == calls +0 and -0 equal and a NaN unequal to itself, so it
// would miss a lost sign and could not check a payload.
std::uint32_t FloatBits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}
std::uint64_t DoubleBits(double d) {
  return std::bit_cast<std::uint64_t>(d);
}

// For a finite row the value is mantissa / 2^63 * 2^(exponent - 16383): "-0.5" has exponent 16382
// and only the top mantissa bit, so 1.0 * 2^-1.
struct DecodeCase {
  const char* name;
  bool negative;
  std::uint16_t exponent;  // biased, 16383 for 2^0
  // Bit 63 is the integer bit, stored and not implied as in float and double, so a row can leave
  // it clear: 0x4000000000000000 at exponent 16383 is 0.5.
  std::uint64_t mantissa;
  std::uint32_t floatBits;
  std::uint64_t doubleBits;
};

TEST(StreamExtendedTest, DecodesToCorrectlyRoundedFloatAndDouble) {
  constexpr std::uint16_t kOne = 0x3FFF;
  constexpr std::uint64_t kTop = 0x8000000000000000;
  // A normal float keeps mantissa bits 63 to 40, so bit 39 alone below them is a tie; a normal
  // double keeps bits 63 to 11, so its tie is bit 10. In 0x8000018000000000 bits 40 and 39 are
  // set: the kept part is odd, and the tie goes up to 0x3F800002.
  const std::vector<DecodeCase> cases = {
      {"+0", false, 0, 0, 0x00000000, 0x0000000000000000},
      {"-0", true, 0, 0, 0x80000000, 0x8000000000000000},
      {"1", false, kOne, kTop, 0x3F800000, 0x3FF0000000000000},
      {"-0.5", true, kOne - 1, kTop, 0xBF000000, 0xBFE0000000000000},
      {"float tie rounds down to even", false, kOne, 0x8000008000000000, 0x3F800000,
       0x3FF0000010000000},
      {"float tie rounds up to even", false, kOne, 0x8000018000000000, 0x3F800002,
       0x3FF0000030000000},
      // Through double this would first become the tie 1 + 2^-24 and then round down to 1.
      {"just above a float tie: no double rounding", false, kOne, 0x8000008000000001, 0x3F800001,
       0x3FF0000010000000},
      {"just below a float tie", false, kOne, 0x800000FFFFFFFFFF, 0x3F800000 + 1,
       0x3FF0000020000000},
      {"double tie rounds to even", false, kOne, 0x8000000000000400, 0x3F800000,
       0x3FF0000000000000},
      {"just above a double tie", false, kOne, 0x8000000000000401, 0x3F800000, 0x3FF0000000000001},
      {"all ones rounds up into the next binade", false, kOne, 0xFFFFFFFFFFFFFFFF, 0x40000000,
       0x4000000000000000},
      {"largest float", false, kOne + 127, 0xFFFFFF0000000000, 0x7F7FFFFF, 0x47EFFFFFE0000000},
      {"tie above the largest float overflows", false, kOne + 127, 0xFFFFFF8000000000, 0x7F800000,
       0x47EFFFFFF0000000},
      {"just below that tie stays finite", false, kOne + 127, 0xFFFFFF7FFFFFFFFF, 0x7F7FFFFF,
       0x47EFFFFFF0000000},
      {"beyond double range", true, 0x7FFE, kTop, 0xFF800000, 0xFFF0000000000000},
      {"smallest normal float", false, kOne - 126, kTop, 0x00800000, 0x3810000000000000},
      {"largest denormal rounds up to the smallest normal", false, kOne - 127, 0xFFFFFF8000000000,
       0x00800000, 0x380FFFFFF0000000},
      {"smallest float denormal", false, kOne - 149, kTop, 0x00000001, 0x36A0000000000000},
      {"half the smallest denormal is a tie to zero", false, kOne - 150, kTop, 0x00000000,
       0x3690000000000000},
      {"just above that rounds up", false, kOne - 150, kTop + 1, 0x00000001, 0x3690000000000000},
      {"a quarter of the smallest denormal", true, kOne - 151, 0xFFFFFFFFFFFFFFFF, 0x80000000,
       0xB690000000000000},
      {"smallest double denormal", false, kOne - 1074, kTop, 0, 0x0000000000000001},
      {"extended denormal underflows", false, 0, 1, 0, 0},
      {"pseudo-denormal reads by value", false, 0, kTop, 0, 0},
      {"unnormal reads by value", false, kOne, 0x4000000000000000, 0x3F000000, 0x3FE0000000000000},
      {"infinity", false, 0x7FFF, kTop, 0x7F800000, 0x7FF0000000000000},
      {"-infinity", true, 0x7FFF, kTop, 0xFF800000, 0xFFF0000000000000},
      {"quiet NaN", false, 0x7FFF, 0xC000000000000000, 0x7FC00000, 0x7FF8000000000000},
      {"NaN payload keeps its top bits, quieted", true, 0x7FFF, 0xA000000000000800, 0xFFE00000,
       0xFFFC000000000001},
      {"pseudo-infinity is a NaN", false, 0x7FFF, 0, 0x7FC00000, 0x7FF8000000000000},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Extended x = Extended::FromParts(c.negative, c.exponent, c.mantissa);
    EXPECT_EQ(FloatBits(x.ToFloat()), c.floatBits);
    EXPECT_EQ(DoubleBits(x.ToDouble()), c.doubleBits);
  }
}

TEST(StreamExtendedTest, StoredFormValuesDecodeToTheirExactFloats) {
  // The literal is 0.5 - 2^-25, the float just below 0.5; one step too high would give 0x3F000000.
  EXPECT_EQ(FloatBits(Extended::FromDouble(0.4999999701976776).ToFloat()), 0x3EFFFFFFu);
  EXPECT_EQ(FloatBits(Extended::FromDouble(0.6000000238418579).ToFloat()), 0x3F19999Au);
}

TEST(StreamExtendedTest, EncodesDoublesExactly) {
  const Extended one = Extended::FromDouble(1.0);
  // Little-endian: eight mantissa bytes, the integer bit in the last of them (0x80), then sign and
  // exponent together as 0x3FFF.
  EXPECT_EQ(one.RawBytes(), (Extended::Bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  // Both NaNs already have their quiet bit set. Decoding quiets a NaN, so a signalling one would
  // not come back with the same bits.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          0.1,
                          -123.456,
                          DBL_MAX,
                          DBL_MIN,
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min() * 12345,
                          std::numeric_limits<double>::infinity(),
                          std::bit_cast<double>(std::uint64_t{0x7FFC000000000123}),
                          std::bit_cast<double>(std::uint64_t{0xFFF8000000000000})};
  for (double d : cases) {
    SCOPED_TRACE(d);
    EXPECT_EQ(DoubleBits(Extended::FromDouble(d).ToDouble()), DoubleBits(d));
  }
  // The round trip alone would accept any encoding of the right value. This pins the normalised
  // one: 2^-1074 is denormal as a double but has its integer bit set here.
  EXPECT_EQ(Extended::FromDouble(std::numeric_limits<double>::denorm_min()),
            Extended::FromParts(false, 0x3FFF - 1074, 0x8000000000000000));
}

// The hardware's own double-to-float conversion is correctly rounded, so every double must give
// the same float either way.
TEST(StreamExtendedTest, FloatDecodeAgreesWithTheHardwareOnDoubles) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    // Even turns get an exponent near the float range; odd turns keep the raw bits, whose
    // exponents mostly lie far outside it.
    if (i % 2 == 0) {
      // Exponents around the float range, where overflow, denormals and ties happen.
      const std::uint64_t exponent = 1023 - 160 + random() % 300;
      // Keeps the sign and the 52 mantissa bits and replaces the exponent, which runs from 2^-160
      // to 2^139, past both ends of the float range.
      bits = (bits & 0x800FFFFFFFFFFFFF) | (exponent << 52);
      // A double has 29 mantissa bits more than a float, so bit 28 is half a float unit. The mask
      // clears bit 29 too, leaving the kept part even: in the normal range these ties round down.
      if (i % 4 == 0) bits = (bits & ~std::uint64_t{0x3FFFFFFF}) | 0x10000000;  // a tie
    }
    const double d = std::bit_cast<double>(bits);
    // The language does not fix which payload a converted NaN gets; the table above covers NaNs.
    if (std::isnan(d)) continue;
    ASSERT_EQ(FloatBits(Extended::FromDouble(d).ToFloat()), FloatBits(static_cast<float>(d)))
        << std::hex << bits;
  }
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// On x86-64 long double is the same 80-bit format, and the FPU rounds it to float and double in
// one step: an independent oracle for canonical encodings.
TEST(StreamExtendedTest, DecodeAgreesWithTheX87OnCanonicalEncodings) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    // The x87 rejects a clear integer bit at a nonzero exponent, so it is set in every value.
    std::uint64_t mantissa = random() | 0x8000000000000000;
    const int window = i % 3;
    // The windows surround the smallest normal float, the top of the float range and the smallest
    // normal double.
    const int center = window == 0 ? 16383 - 126 : window == 1 ? 16383 + 127 : 16383 - 1022;
    // From 40 below the centre to 39 above it, so the exponent never reaches 0 or 0x7FFF and no
    // zero, infinity or NaN arises.
    const auto exponent = static_cast<std::uint16_t>(center - 40 + random() % 80);
    // An exact float tie; bit 40 stays random, so ties go both up and down. The next line does the
    // same for double with bit 10.
    if (i % 5 == 0) mantissa = (mantissa & ~((std::uint64_t{1} << 40) - 1)) | (1ull << 39);
    if (i % 5 == 1) mantissa = (mantissa & ~std::uint64_t{0x7FF}) | 0x400;
    const Extended x = Extended::FromParts((i & 8) != 0, exponent, mantissa);
    long double native = 0;
    // The value fills only the low ten bytes of the wider long double; the rest is padding.
    std::memcpy(&native, x.RawBytes().data(), x.RawBytes().size());
    ASSERT_EQ(FloatBits(x.ToFloat()), FloatBits(static_cast<float>(native)))
        << std::hex << exponent << " " << mantissa;
    ASSERT_EQ(DoubleBits(x.ToDouble()), DoubleBits(static_cast<double>(native)))
        << std::hex << exponent << " " << mantissa;
  }
}
#endif

}  // namespace
}  // namespace ui::stream
