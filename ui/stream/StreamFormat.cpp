/*
 * Classifies value tags and works out which integer tags can hold a number. The functions keep no
 * state, and SmallestIntegerKind relies on FitsIntegerKind for its ranges, so the limits of each
 * width stand in one place.
 */
#include "ui/stream/StreamFormat.h"

#include <limits>

namespace ui::stream {

bool IsValueTag(std::uint8_t tag) {
  // The enum has a fixed underlying type, so casting an arbitrary byte is well defined; gaps such
  // as 10, 12 and 13 match no case and give false.
  switch (static_cast<ValueKind>(tag)) {
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Extended:
    case ValueKind::String:
    case ValueKind::Ident:
    case ValueKind::False:
    case ValueKind::True:
    case ValueKind::Set:
    case ValueKind::Collection:
      return true;
  }
  return false;
}

bool IsIntegerKind(ValueKind kind) {
  return kind == ValueKind::Int8 || kind == ValueKind::Int16 || kind == ValueKind::Int32;
}

// Tries the narrow tags first: 127 gives Int8, 128 gives Int16 and 32768 gives Int32.
ValueKind SmallestIntegerKind(std::int32_t value) {
  if (FitsIntegerKind(value, ValueKind::Int8)) return ValueKind::Int8;
  if (FitsIntegerKind(value, ValueKind::Int16)) return ValueKind::Int16;
  return ValueKind::Int32;
}

bool FitsIntegerKind(std::int32_t value, ValueKind kind) {
  switch (kind) {
    case ValueKind::Int8:
      return value >= std::numeric_limits<std::int8_t>::min() &&
             value <= std::numeric_limits<std::int8_t>::max();
    case ValueKind::Int16:
      return value >= std::numeric_limits<std::int16_t>::min() &&
             value <= std::numeric_limits<std::int16_t>::max();
    case ValueKind::Int32:
      return true;
    default:
      return false;
  }
}

std::string_view KindDescription(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int8:
      return "an 8-bit integer";
    case ValueKind::Int16:
      return "a 16-bit integer";
    case ValueKind::Int32:
      return "a 32-bit integer";
    case ValueKind::Extended:
      return "an extended float";
    case ValueKind::String:
      return "a string";
    case ValueKind::Ident:
      return "an identifier";
    case ValueKind::False:
      return "false";
    case ValueKind::True:
      return "true";
    case ValueKind::Set:
      return "a set";
    case ValueKind::Collection:
      return "a collection";
  }
  // Reached when the kind was cast from a byte that is no tag.
  return "an unknown value";
}

}  // namespace ui::stream
