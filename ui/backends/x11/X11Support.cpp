#include "ui/backends/x11/X11Support.h"

#include <SDL_syswm.h>
#include "ui/backends/sdl/SdlLibrary.h"

#if defined(BRINDLOW_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#define BRINDLOW_X11 1
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <vector>
#endif

namespace ui::sdl {

#ifdef BRINDLOW_X11
namespace {

XErrorHandler gPreviousHandler = nullptr;
bool gFilterInstalled = false;

int FilterXError(Display* display, XErrorEvent* error) {
  // The wake-up event of a window that no longer exists: nobody waits for it any more.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

// The X11 connection and window behind an SDL window, if it runs on X11.
bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
  if (!window) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr;
}

}  // namespace

void InstallX11ErrorFilter() {
  if (gFilterInstalled) return;
  gFilterInstalled = true;
  // SDL installs its own handler when it opens the display and restores this one when it closes
  // it, so installing first keeps the filter in the chain until the very end.
  gPreviousHandler = XSetErrorHandler(&FilterXError);
}

void ClearPositionHints(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Handles(window, display, xwindow)) return;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  if (XGetWMNormalHints(display, xwindow, hints, &supplied)) {
    hints->flags &= ~(PPosition | USPosition);
    XSetWMNormalHints(display, xwindow, hints);
  }
  XFree(hints);
}

void IgnoreKeymapEvents(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Handles(window, display, xwindow)) return;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes)) return;
  if (attributes.your_event_mask & KeymapStateMask)
    XSelectInput(display, xwindow, attributes.your_event_mask & ~KeymapStateMask);
}

bool QueryPointerPosition(SDL_Window* window, int& x, int& y) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Handles(window, display, xwindow)) {
    return false;
  }
  Window root = 0, child = 0;
  int winX = 0, winY = 0;
  unsigned int mask = 0;
  return XQueryPointer(display, xwindow, &root, &child, &x, &y, &winX, &winY, &mask);
}

std::optional<bool> WaitForX11Input(SDL_Window* window, int timeoutMs, bool justRead,
                                    std::span<const int> alsoWatch) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Handles(window, display, xwindow)) return std::nullopt;
  // XPending flushes requests and moves what the connection has already read into the queue, at
  // the cost of two reads that find nothing in the middle of an animation.
  if (justRead ? XEventsQueued(display, QueuedAlready) > 0 : XPending(display) > 0) return true;
  const int timeout = timeoutMs < 0 ? -1 : timeoutMs;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  // A signal or an error ends the wait early too; SDL then reports either.
  if (alsoWatch.empty()) return poll(&connection, 1, timeout) != 0;
  std::vector<pollfd> descriptors{connection};
  for (int fd : alsoWatch) descriptors.push_back({fd, POLLIN, 0});
  return poll(descriptors.data(), descriptors.size(), timeout) != 0;
}

#else

void InstallX11ErrorFilter() {}
void ClearPositionHints(SDL_Window*) {}
void IgnoreKeymapEvents(SDL_Window*) {}
bool QueryPointerPosition(SDL_Window*, int&, int&) {
  return false;
}
std::optional<bool> WaitForX11Input(SDL_Window*, int, bool, std::span<const int>) {
  return std::nullopt;
}

#endif

}  // namespace ui::sdl
