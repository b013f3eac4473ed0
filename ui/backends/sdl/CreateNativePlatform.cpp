#include "ui/backends/sdl/SdlPlatform.h"
#include "ui/platform/NativePlatform.h"

namespace ui {

std::unique_ptr<IPlatform> CreateNativePlatform(const std::string& appId) {
  return sdl::CreatePlatform(appId);
}

}  // namespace ui
