/*
 * Decodes UTF-8 one code point per call, with the caller's position as the only state carried
 * between calls. DecodeUtf8 repeats that call until the text ends.
 */
#include "ui/text/Utf8.h"

namespace ui::text {

bool NextCodePoint(std::string_view utf8, std::size_t& pos, char32_t& codePoint) {
  if (pos >= utf8.size()) return false;
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byteAt(pos);
  if (lead < 0x80) {
    codePoint = lead;
    ++pos;
    return true;
  }
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and nothing above 0xF4 starts a value
  // at or below U+10FFFF: they are refused at once.
  std::size_t length = 0;
  char32_t value = 0, smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, smallest = 0x10000;
  }
  // The subtraction cannot wrap, since `pos` is below the size here; a refused lead byte leaves
  // `length` at 0.
  bool wellFormed = length != 0 && utf8.size() - pos >= length;
  for (std::size_t i = 1; wellFormed && i < length; ++i) {
    const unsigned char next = byteAt(pos + i);
    wellFormed = (next & 0xC0u) == 0x80u;
    // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 << 6 | 0x29 = 0xE9.
    value = value << 6 | (next & 0x3Fu);
  }
  // E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
  wellFormed =
      wellFormed && value >= smallest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
  if (!wellFormed) {
    codePoint = kReplacementCharacter;
    ++pos;
    return true;
  }
  codePoint = value;
  pos += length;
  return true;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  char32_t codePoint = 0;
  for (std::size_t pos = 0; NextCodePoint(utf8, pos, codePoint);) out.push_back(codePoint);
  return out;
}

}  // namespace ui::text
