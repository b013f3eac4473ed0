#pragma once
// The binary component stream: "TPF0", then one object. An object is its class name and its name
// (short strings), its properties (a short-string name and a tagged value each) up to a zero byte,
// then its child objects up to a zero byte. Short strings are one length byte and that many 8-bit
// characters; integers are little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ui::stream {

// The value tags. A value keeps the tag it was stored with, so that a stream re-encodes byte for
// byte even where it did not use the smallest tag.
enum class ValueKind : std::uint8_t {
  Int8 = 2,
  Int16 = 3,
  Int32 = 4,
  Extended = 5,  // 80-bit float: 64-bit mantissa with explicit integer bit, 15-bit exponent, sign
  String = 6,
  Ident = 7,
  False = 8,
  True = 9,
  Set = 11,         // short strings up to an empty one
  Collection = 14,  // items, each opened by kItemTag and closed by kEndMarker, up to kEndMarker
};

inline constexpr std::array<std::uint8_t, 4> kSignature = {'T', 'P', 'F', '0'};
inline constexpr std::uint8_t kEndMarker = 0;
inline constexpr std::uint8_t kItemTag = 1;
inline constexpr std::size_t kMaxShortString = 255;
inline constexpr std::size_t kExtendedSize = 10;
// Objects and collection items together; the root object is level 1. Real forms stay far below;
// the limit keeps a hostile stream from exhausting the stack of the recursive readers.
inline constexpr int kMaxNestingDepth = 64;

// Whether `tag` is one of the tags above.
bool IsValueTag(std::uint8_t tag);
// Whether `kind` is one of the three integer tags.
bool IsIntegerKind(ValueKind kind);
// The smallest integer tag that holds `value`.
ValueKind SmallestIntegerKind(std::int32_t value);
// Whether `value` fits the integer tag `kind`.
bool FitsIntegerKind(std::int32_t value, ValueKind kind);
// For messages: "an 8-bit integer", "an identifier", ...
std::string_view KindDescription(ValueKind kind);

}  // namespace ui::stream
