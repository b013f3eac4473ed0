#pragma once
// The 80-bit extended float of the component stream, kept as its raw bytes so that any stored
// value, including NaN payloads and non-canonical encodings, is written back unchanged.

#include <array>
#include <cstdint>

#include "ui/stream/StreamFormat.h"

namespace ui::stream {

class Extended {
 public:
  using Bytes = std::array<std::uint8_t, kExtendedSize>;

  // +0.
  Extended() = default;
  // Little-endian: bytes 0..7 the mantissa, bytes 8..9 the sign bit and the 15-bit exponent.
  explicit Extended(const Bytes& bytes) : bytes_(bytes) {}
  // `exponent` is the biased 15-bit field (bits above 15 are dropped); `mantissa` includes the
  // explicit integer bit 63.
  static Extended FromParts(bool negative, std::uint16_t exponent, std::uint64_t mantissa);
  // Exact: every double, NaN payloads included, has an 80-bit encoding.
  static Extended FromDouble(double value);
  // The quiet NaN without payload, the one the text form calls "nan".
  static Extended QuietNaN(bool negative);

  const Bytes& RawBytes() const { return bytes_; }
  bool Negative() const;
  std::uint16_t Exponent() const;
  std::uint64_t Mantissa() const;
  bool IsNaN() const;

  // Correctly rounded (to nearest, ties to even) in one step from the 64-bit mantissa, so there
  // is no double rounding. Values beyond the range become infinities, values below it denormals
  // or zeros. Denormal, pseudo-denormal and unnormal encodings are read by their numeric value
  // (mantissa x 2^(max(exponent, 1) - 16446)); an exponent of all ones is an infinity only with
  // the mantissa 0x8000000000000000 and a NaN otherwise (its payload's top bits are kept, quiet).
  float ToFloat() const;
  double ToDouble() const;

  bool operator==(const Extended&) const = default;

 private:
  Bytes bytes_{};
};

}  // namespace ui::stream
