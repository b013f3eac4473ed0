#include "ui/backends/win32/Win32Platform.h"
#include "ui/platform/NativePlatform.h"

namespace ui {

std::unique_ptr<IPlatform> CreateNativePlatform(const std::string& appId) {
  return win32::CreatePlatform(appId);
}

}  // namespace ui
