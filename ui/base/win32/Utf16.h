#pragma once
// Text crosses into the Win32 API as UTF-16 and comes back from it as UTF-8, the platform's own
// encoding. Bytes that are not UTF-8 (and lone surrogates) become U+FFFD, as everywhere the
// system converts: these are for names and messages. Windows only, like the folder.

#include <string>
#include <string_view>

namespace ui::win32 {

std::wstring ToUtf16(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

// The system's own words for the error `code` (GetLastError) with its number, e.g.
// "Invalid window handle. (error 1400)".
std::string SystemReason(unsigned long code);
// `what`, a colon, and the reason of the calling thread's last error (GetLastError), e.g.
// "Cannot create the window: Invalid window handle. (error 1400)".
std::string SystemError(std::string_view what);

}  // namespace ui::win32
