#include "ui/backends/x11/X11Support.h"

#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <vector>

namespace ui::x11 {
namespace {

XErrorHandler gPreviousHandler = nullptr;
bool gFilterInstalled = false;

int FilterXError(Display* display, XErrorEvent* error) {
  // An event for a window that no longer exists: nobody waits for it any more.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

}  // namespace

void InstallSendEventErrorFilter() {
  if (gFilterInstalled) return;
  gFilterInstalled = true;
  gPreviousHandler = XSetErrorHandler(&FilterXError);
}

void ClearPositionHints(Display* display, Window window) {
  if (!display || !window) return;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  if (XGetWMNormalHints(display, window, hints, &supplied)) {
    hints->flags &= ~(PPosition | USPosition);
    XSetWMNormalHints(display, window, hints);
  }
  XFree(hints);
}

void IgnoreKeymapEvents(Display* display, Window window) {
  if (!display || !window) return;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return;
  if (attributes.your_event_mask & KeymapStateMask)
    XSelectInput(display, window, attributes.your_event_mask & ~KeymapStateMask);
}

bool QueryPointerPosition(Display* display, Window window, int& x, int& y) {
  if (!display || !window) return false;
  Window root = 0, child = 0;
  int winX = 0, winY = 0;
  unsigned int mask = 0;
  return XQueryPointer(display, window, &root, &child, &x, &y, &winX, &winY, &mask);
}

bool WaitForInput(Display* display, int timeoutMs, bool justRead, std::span<const int> alsoWatch) {
  // XPending flushes requests and moves what the connection has already read into the queue, at
  // the cost of two reads that find nothing in the middle of an animation.
  if (justRead ? XEventsQueued(display, QueuedAlready) > 0 : XPending(display) > 0) return true;
  const int timeout = timeoutMs < 0 ? -1 : timeoutMs;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  // A signal or an error ends the wait early too; the caller's event handling reports either.
  if (alsoWatch.empty()) return poll(&connection, 1, timeout) != 0;
  std::vector<pollfd> descriptors{connection};
  for (int fd : alsoWatch) descriptors.push_back({fd, POLLIN, 0});
  return poll(descriptors.data(), descriptors.size(), timeout) != 0;
}

}  // namespace ui::x11
