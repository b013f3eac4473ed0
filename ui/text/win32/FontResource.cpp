/*
 * Looks up an RCDATA resource and returns a view of its bytes in place, or throws an exception
 * whose text names the resource, the module's file and what went wrong.
 */
#include "ui/text/win32/FontResource.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "ui/base/win32/Utf16.h"

namespace ui::text {

namespace {

std::string ModuleFile(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  // A path that does not fit is cut and the buffer's full size returned, so only a smaller length
  // means a whole path: 260 characters are tried, then 520, and so on.
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
    if (length == 0) return "an unnamed module";
    if (length < path.size()) {
      path.resize(length);
      return win32::ToUtf8(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::span<const std::uint8_t> FindFontResource(HINSTANCE__* module, std::wstring_view name) {
  const std::wstring key(name);
  const auto missing = [&](const std::string& why) {
    return std::runtime_error("the font resource " + win32::ToUtf8(key) + " (RCDATA) of " +
                              ModuleFile(module) + " " + why);
  };
  HRSRC found = FindResourceW(module, key.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  // The error code is read before missing() runs, whose own system calls could replace it.
  if (!found) throw missing("is missing: " + win32::SystemReason(GetLastError()));
  const DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  // A resource's memory is the module's own image: there is nothing to unlock or free.
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) throw missing("cannot be read: " + win32::SystemReason(GetLastError()));
  if (size == 0) throw missing("is empty");
  return {static_cast<const std::uint8_t*>(bytes), size};
}

}  // namespace ui::text
