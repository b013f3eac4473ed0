/*
 * Decides how names and strings are spelled in form text. FormatName leaves a name bare if it is a
 * word and no keyword, and otherwise passes it to Quote, which escapes whatever could end or break
 * the quoted text.
 */
#include "ui/stream/FormTextSyntax.h"

#include <array>
#include <cstdio>

namespace ui::stream {
namespace {

bool IsWordStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsWordChar(char c) {
  return IsWordStart(c) || (c >= '0' && c <= '9');
}

}  // namespace

bool IsWord(std::string_view text) {
  // Set while a segment still needs its first character, which is why "", "A." and "A..B" are all
  // refused.
  bool segmentStart = true;
  for (char c : text) {
    if (segmentStart) {
      if (!IsWordStart(c)) return false;
      segmentStart = false;
    } else if (c == '.') {
      segmentStart = true;
    } else if (!IsWordChar(c)) {
      return false;
    }
  }
  return !segmentStart;
}

bool IsKeyword(std::string_view text) {
  static constexpr std::array<std::string_view, 8> kKeywords = {"true", "false", "inf",   "nan",
                                                                "int8", "int16", "int32", "ext"};
  // The comparison is case-sensitive: "True" is an ordinary name.
  for (std::string_view keyword : kKeywords) {
    if (text == keyword) return true;
  }
  return false;
}

std::string FormatName(std::string_view name) {
  if (IsWord(name) && !IsKeyword(name)) return std::string(name);
  return Quote(name, '`');
}

std::string Quote(std::string_view text, char delimiter) {
  std::string out(1, delimiter);
  for (char c : text) {
    // Unsigned, so that byte 0xE9 is printed as \xE9 and not sign-extended to more digits.
    const auto byte = static_cast<unsigned char>(c);
    if (c == delimiter || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    }
  }
  out += delimiter;
  return out;
}

}  // namespace ui::stream
