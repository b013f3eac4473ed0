#include "ui/backends/sdl/NativeWindow.h"

#include <SDL_syswm.h>

#include "ui/backends/sdl/SdlLibrary.h"

// A window system's code is built where its library was found (CMakeLists.txt), and reached where
// SDL was built for it too: SDL declares no handles of a window system it was not built for.
#if defined(BRINDLOW_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#define BRINDLOW_SDL_X11 1
#include "ui/backends/x11/ShmPresenter.h"
#include "ui/backends/x11/X11Support.h"
#endif
#if defined(BRINDLOW_HAVE_WAYLAND) && defined(SDL_VIDEO_DRIVER_WAYLAND)
#define BRINDLOW_SDL_WAYLAND 1
#include "ui/backends/wayland/WaylandPresenter.h"
#include "ui/backends/wayland/WaylandSupport.h"
#endif

namespace ui::sdl {
namespace {

// SDL's record of the window system behind `window`; nothing for no window. Unused in a program
// built for neither window system.
[[maybe_unused]] std::optional<SDL_SysWMinfo> WindowSystemOf(SDL_Window* window) {
  if (!window) return std::nullopt;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return std::nullopt;
  return info;
}

#ifdef BRINDLOW_SDL_X11
// The X11 connection and window behind an SDL window, if it runs on X11.
bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
  const std::optional<SDL_SysWMinfo> info = WindowSystemOf(window);
  if (!info || info->subsystem != SDL_SYSWM_X11) return false;
  display = info->info.x11.display;
  xwindow = info->info.x11.window;
  return display != nullptr && xwindow != 0;
}
#endif

#ifdef BRINDLOW_SDL_WAYLAND
// The Wayland connection and surface behind an SDL window, if it runs on Wayland.
bool WaylandHandles(SDL_Window* window, wl_display*& display, wl_surface*& surface) {
  const std::optional<SDL_SysWMinfo> info = WindowSystemOf(window);
  if (!info || info->subsystem != SDL_SYSWM_WAYLAND) return false;
  display = info->info.wl.display;
  surface = info->info.wl.surface;
  return display != nullptr && surface != nullptr;
}
#endif

}  // namespace

void InstallX11ErrorFilter() {
#ifdef BRINDLOW_SDL_X11
  x11::InstallSendEventErrorFilter();
#endif
}

std::unique_ptr<backends::TPresenter> CreatePresenter([[maybe_unused]] SDL_Window* window) {
#ifdef BRINDLOW_SDL_X11
  Display* display = nullptr;
  Window xwindow = 0;
  // SDL may give its windows a DirectColor visual (for gamma ramps); it fills the colour map with
  // straight ramps, as the presenter needs.
  if (X11Handles(window, display, xwindow)) return x11::TShmPresenter::Create(display, xwindow);
#endif
#ifdef BRINDLOW_SDL_WAYLAND
  wl_display* connection = nullptr;
  wl_surface* surface = nullptr;
  // The surface SDL made for the window, which SDL goes on using after the presenter.
  if (WaylandHandles(window, connection, surface))
    return wayland::TWaylandPresenter::Create(connection, surface);
#endif
  return nullptr;
}

void ClearPositionHints([[maybe_unused]] SDL_Window* window) {
#ifdef BRINDLOW_SDL_X11
  Display* display = nullptr;
  Window xwindow = 0;
  if (X11Handles(window, display, xwindow)) x11::ClearPositionHints(display, xwindow);
#endif
}

void IgnoreKeymapEvents([[maybe_unused]] SDL_Window* window) {
#ifdef BRINDLOW_SDL_X11
  Display* display = nullptr;
  Window xwindow = 0;
  if (X11Handles(window, display, xwindow)) x11::IgnoreKeymapEvents(display, xwindow);
#endif
}

bool QueryPointerPosition([[maybe_unused]] SDL_Window* window, [[maybe_unused]] int& x,
                          [[maybe_unused]] int& y) {
#ifdef BRINDLOW_SDL_X11
  Display* display = nullptr;
  Window xwindow = 0;
  if (X11Handles(window, display, xwindow))
    return x11::QueryPointerPosition(display, xwindow, x, y);
#endif
  return false;
}

std::optional<bool> WaitForInput([[maybe_unused]] SDL_Window* window,
                                 [[maybe_unused]] int timeoutMs, [[maybe_unused]] bool justRead,
                                 [[maybe_unused]] std::span<const int> alsoWatch) {
#ifdef BRINDLOW_SDL_X11
  Display* display = nullptr;
  Window xwindow = 0;
  if (X11Handles(window, display, xwindow))
    return x11::WaitForInput(display, timeoutMs, justRead, alsoWatch);
#endif
#ifdef BRINDLOW_SDL_WAYLAND
  wl_display* connection = nullptr;
  wl_surface* surface = nullptr;
  if (WaylandHandles(window, connection, surface))
    return wayland::WaitForInput(connection, timeoutMs, alsoWatch);
#endif
  return std::nullopt;
}

}  // namespace ui::sdl
