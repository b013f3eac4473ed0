/*
 * Converts between UTF-8 and UTF-16 in two calls each, the first for the size and the second to
 * fill a string of that size, and puts system error codes into words.
 */
#include "ui/text/win32/WideText.h"

#include <windows.h>

namespace ui::text {

std::wstring WideOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  // With the length passed, the size counts no closing NUL: the two bytes of "é" give 1.
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(std::size_t(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
  return wide;
}

std::string Utf8Of(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(std::size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr,
                      nullptr);
  return utf8;
}

std::string SystemReason(unsigned long code) {
  // The system allocates the message and stores its address here; LocalFree gives it back after
  // the copy.
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  // System messages usually end in a line break, dropped so that the number follows on the same
  // line.
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
    words.pop_back();
  const std::string number = "(error " + std::to_string(code) + ")";
  return words.empty() ? number : Utf8Of(words) + " " + number;
}

}  // namespace ui::text
