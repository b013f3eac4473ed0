#include <cstdio>
#include <exception>
#include <string>

#include "ui/backends/sdl/SdlLibrary.h"
#include "ui/backends/sdl/SdlPlatform.h"
#include "ui/platform/EndOnSignal.h"
#include "ui/platform/NativePlatform.h"

namespace ui {

std::unique_ptr<IPlatform> CreateNativePlatform(const std::string& appId) {
  return sdl::CreatePlatform(appId);
}

void ShowStartupFailure(std::string_view program, std::string_view message) {
  const std::string title(program), text(message);
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  // Started from a desktop menu, the program has no standard error that anyone reads: where a
  // window system answers, the box says it too. SDL shows one without being started; without a
  // library or a display there is nothing to show it on, and the line above is all.
  try {
    sdl::LoadSdl();
  } catch (const std::exception&) {
    return;
  }
  TEndOnSignal endOnSignal(1);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace ui
