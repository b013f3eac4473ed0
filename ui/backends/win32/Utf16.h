#pragma once
// Text crosses into the Win32 API as UTF-16 and comes back from it as UTF-8, the platform's own
// encoding. Bytes that are not UTF-8 become U+FFFD, as everywhere the system converts.

#include <string>
#include <string_view>

namespace ui::win32 {

std::wstring ToUtf16(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

}  // namespace ui::win32
