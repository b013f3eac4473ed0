/*
 * Converts text between UTF-8 and UTF-16 and turns Windows error codes into readable messages.
 * Both conversions call the system function twice, first to measure and then to fill a string of
 * exactly that size. SystemError takes the thread's last error to SystemReason, which brings the
 * system's wide text back through ToUtf8.
 */
#include "ui/base/win32/Utf16.h"

#include <windows.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace ui::win32 {

std::wstring ToUtf16(std::string_view utf8) {
  // The system function rejects a zero length as an error, so empty text returns before it.
  if (utf8.empty()) return {};
  if (utf8.size() > std::size_t(INT_MAX)) throw std::length_error("text too long for Windows");
  const int length = int(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring out(std::size_t(wide), L'\0');
  if (wide > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), wide);
  return out;
}

std::string ToUtf8(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  if (utf16.size() > std::size_t(INT_MAX)) throw std::length_error("text too long for Windows");
  const int length = int(utf16.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(bytes), '\0');
  if (bytes > 0)
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::string SystemReason(unsigned long code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in `text`, hence the cast;
  // LocalFree releases it after the copy.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
    words.pop_back();
  const std::string number = "(error " + std::to_string(code) + ")";
  return words.empty() ? number : ToUtf8(words) + " " + number;
}

// Call this straight after the failure, as another API call may overwrite the last error.
std::string SystemError(std::string_view what) {
  return std::string(what) + ": " + SystemReason(GetLastError());
}

}  // namespace ui::win32
