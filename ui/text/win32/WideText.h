#pragma once
// Text between the platform's UTF-8 and the UTF-16 of the Windows API.

#include <string>
#include <string_view>

namespace ui::text {

// Malformed input (a lone surrogate, a bad byte) becomes U+FFFD rather than failing: these are
// for names and messages.
std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);

// The system's own words for the error `code` (GetLastError), with the number, e.g.
// "The parameter is incorrect. (error 87)".
std::string SystemReason(unsigned long code);

}  // namespace ui::text
