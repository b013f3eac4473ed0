#include <cstdio>
#include <string>

#include "ui/backends/sdl/SdlPlatform.h"
#include "ui/platform/NativePlatform.h"

namespace ui {

std::unique_ptr<IPlatform> CreateNativePlatform(const std::string& appId) {
  return sdl::CreatePlatform(appId);
}

void ShowStartupFailure(std::string_view program, std::string_view message) {
  std::fprintf(stderr, "%s: %s\n", std::string(program).c_str(), std::string(message).c_str());
}

}  // namespace ui
