#include "ui/base/ModuleResources.h"

#include <windows.h>

#include <string>

namespace ui {

std::span<const std::uint8_t> FindModuleResource(std::string_view name) {
  const std::wstring wide(name.begin(), name.end());
  // The executable's own module: the resources of a process never move or go away, and a
  // resource handle needs no release.
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, wide.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) return {};
  HGLOBAL loaded = LoadResource(module, info);
  const DWORD size = SizeofResource(module, info);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const std::uint8_t*>(bytes), size};
}

}  // namespace ui
