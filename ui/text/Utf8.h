#pragma once
// UTF-8 text as code points, for laying out captions that come from forms and files: bad bytes
// become visible replacement characters instead of errors.

#include <cstddef>
#include <string>
#include <string_view>

namespace ui::text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The code point that starts at `pos` in `utf8`, advancing `pos` past it; false (and `pos` left
// alone) once `pos` is at or beyond the end. A byte that does not start a well-formed sequence
// (a stray continuation byte, a lead byte that no sequence has, an overlong form, a surrogate, a
// value above U+10FFFF, a sequence cut short by a wrong byte or by the end) yields U+FFFD and
// advances by that one byte, so each byte of a malformed sequence becomes one U+FFFD. Never
// throws and never reads at or past the end.
bool NextCodePoint(std::string_view utf8, std::size_t& pos, char32_t& codePoint);

// All code points of `utf8`, decoded as NextCodePoint does.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace ui::text
