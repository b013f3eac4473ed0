#pragma once
// The X11 calls a backend makes beside presenting: an error filter, the window's placement hints,
// its keymap events, the pointer's screen position and the wait on the connection. Plain Xlib on
// handles the caller owns.

#include <span>

#include <X11/Xlib.h>

namespace ui::x11 {

// Installs, once per process, a handler for X protocol errors that drops BadWindow errors of
// SendEvent requests and passes every other error on to the handler that was installed before.
// An event sent to a window destroyed in the meantime is harmless, yet Xlib's default handler
// would end the process with exit code 1 for it. Handlers installed later chain to this one only
// if they pass on what they do not handle; installing it before anything opens a display keeps it
// last in the chain.
void InstallSendEventErrorFilter();

// Drops the position from the window's size hints, so that the window manager places the window
// where it puts new windows rather than where the hints say the user chose.
void ClearPositionHints(Display* display, Window window);

// Stops the keymap events that the server sends the window after every entry of the pointer and
// every change of focus.
void IgnoreKeymapEvents(Display* display, Window window);

// The pointer's position on the screen, read from the server; false when it cannot be read.
bool QueryPointerPosition(Display* display, Window window, int& x, int& y);

// Waits for the connection to have something to read, for at most `timeoutMs` milliseconds
// (negative: without limit), after sending what is buffered; at once when events already wait in
// Xlib's queue. Costs one poll where the queue is empty. `justRead` says that the connection was
// flushed and read since anything last used it (XFlush does both), so that only Xlib's queue needs
// a look: whatever arrived since is still in the socket, where the wait sees it. Whatever arrived
// is left for the caller to take. True when the wait ended early (input, a signal, or something to
// read on one of `alsoWatch`), false when it timed out.
bool WaitForInput(Display* display, int timeoutMs, bool justRead,
                  std::span<const int> alsoWatch = {});

}  // namespace ui::x11
