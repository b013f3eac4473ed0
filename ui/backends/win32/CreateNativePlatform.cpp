/*
 * Binds the platform-neutral entry points to Win32: one builds the platform, the other reports a
 * failure without needing one.
 */
#include <cstdio>
#include <string>

#include "ui/backends/win32/SystemHeaders.h"
#include "ui/backends/win32/Win32Platform.h"
#include "ui/base/win32/Utf16.h"
#include "ui/platform/NativePlatform.h"

namespace ui {

std::unique_ptr<IPlatform> CreateNativePlatform(const std::string& appId) {
  return win32::CreatePlatform(appId);
}

void ShowStartupFailure(std::string_view program, std::string_view message) {
  // A string_view need not end in a null, which %s relies on, hence the copies.
  std::fprintf(stderr, "%s: %s\n", std::string(program).c_str(), std::string(message).c_str());
  // Needs no owner window, and blocks until the box is dismissed.
  MessageBoxW(nullptr, win32::ToUtf16(message).c_str(), win32::ToUtf16(program).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace ui
