#include "ui/stream/Extended.h"

#include <algorithm>
#include <bit>

namespace ui::stream {
namespace {

constexpr int kExtendedBias = 16383;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// An IEEE binary format, described enough to round into it.
struct BinaryFormat {
  int totalBits;
  int precision;  // significand bits including the hidden one
  int minExponent;
  int maxExponent;
  int bias;
};
constexpr BinaryFormat kBinary32{32, 24, -126, 127, 127};
constexpr BinaryFormat kBinary64{64, 53, -1022, 1023, 1023};

std::uint64_t SignBit(const BinaryFormat& f) {
  return std::uint64_t{1} << (f.totalBits - 1);
}

std::uint64_t InfinityBits(const BinaryFormat& f) {
  const int exponentBits = f.totalBits - f.precision;
  return ((std::uint64_t{1} << exponentBits) - 1) << (f.precision - 1);
}

// Rounds (-1)^negative x mantissa x 2^exponent to the nearest value of `f`, ties to even.
std::uint64_t RoundToBinary(bool negative, std::uint64_t mantissa, int exponent,
                            const BinaryFormat& f) {
  const std::uint64_t sign = negative ? SignBit(f) : 0;
  if (mantissa == 0) return sign;
  const int leadingZeros = std::countl_zero(mantissa);
  mantissa <<= leadingZeros;
  exponent -= leadingZeros;
  const int top = exponent + 63;  // the value lies in [2^top, 2^(top + 1))
  if (top > f.maxExponent) return sign | InfinityBits(f);

  // Below the normal range the format keeps fewer bits, so more of the mantissa is rounded off.
  int shift = 64 - f.precision;
  if (top < f.minExponent) shift += f.minExponent - top;
  if (shift > 64) return sign;  // less than half the smallest denormal

  std::uint64_t kept = 0;
  std::uint64_t rest = mantissa;
  std::uint64_t half = kIntegerBit;
  if (shift < 64) {
    kept = mantissa >> shift;
    rest = mantissa & ((std::uint64_t{1} << shift) - 1);
    half = std::uint64_t{1} << (shift - 1);
  }
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;

  // `kept` still carries the hidden bit of a normal value, so adding it to (biased exponent - 1)
  // places it; a carry out of the significand moves into the exponent and, past the largest
  // exponent, lands exactly on the infinity encoding. A denormal that rounds up to the smallest
  // normal value works out the same way.
  const std::uint64_t biasedMinusOne = top < f.minExponent ? 0 : std::uint64_t(top + f.bias - 1);
  return sign | ((biasedMinusOne << (f.precision - 1)) + kept);
}

std::uint64_t ToBinary(const Extended& x, const BinaryFormat& f) {
  const std::uint64_t sign = x.Negative() ? SignBit(f) : 0;
  const std::uint16_t exponent = x.Exponent();
  const std::uint64_t mantissa = x.Mantissa();
  if (exponent == kExponentMask) {
    if (mantissa == kIntegerBit) return sign | InfinityBits(f);
    const std::uint64_t quiet = std::uint64_t{1} << (f.precision - 2);
    const std::uint64_t payload = (mantissa & ~kIntegerBit) >> (64 - f.precision);
    return sign | InfinityBits(f) | quiet | payload;
  }
  const int unbiased = std::max<int>(exponent, 1) - kExtendedBias - 63;
  return RoundToBinary(x.Negative(), mantissa, unbiased, f);
}

}  // namespace

Extended Extended::FromParts(bool negative, std::uint16_t exponent, std::uint64_t mantissa) {
  Bytes bytes{};
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  const std::uint16_t top =
      static_cast<std::uint16_t>((exponent & kExponentMask) | (negative ? 0x8000 : 0));
  bytes[8] = static_cast<std::uint8_t>(top);
  bytes[9] = static_cast<std::uint8_t>(top >> 8);
  return Extended(bytes);
}

Extended Extended::FromDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) return FromParts(negative, kExponentMask, kIntegerBit | (fraction << 11));
  if (exponent == 0) {
    if (fraction == 0) return FromParts(negative, 0, 0);
    // A double denormal is a normal extended value: fraction x 2^-1074, normalised.
    const int leadingZeros = std::countl_zero(fraction);
    return FromParts(negative, static_cast<std::uint16_t>(kExtendedBias + 63 - 1074 - leadingZeros),
                     fraction << leadingZeros);
  }
  return FromParts(negative, static_cast<std::uint16_t>(exponent - 1023 + kExtendedBias),
                   kIntegerBit | (fraction << 11));
}

Extended Extended::QuietNaN(bool negative) {
  return FromParts(negative, kExponentMask, kIntegerBit | (kIntegerBit >> 1));
}

bool Extended::Negative() const {
  return (bytes_[9] & 0x80) != 0;
}

std::uint16_t Extended::Exponent() const {
  return static_cast<std::uint16_t>((bytes_[8] | (bytes_[9] << 8)) & kExponentMask);
}

std::uint64_t Extended::Mantissa() const {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes_[i];
  return mantissa;
}

bool Extended::IsNaN() const {
  return Exponent() == kExponentMask && Mantissa() != kIntegerBit;
}

float Extended::ToFloat() const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(ToBinary(*this, kBinary32)));
}

double Extended::ToDouble() const {
  return std::bit_cast<double>(ToBinary(*this, kBinary64));
}

}  // namespace ui::stream
