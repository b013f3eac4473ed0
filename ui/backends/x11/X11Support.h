#pragma once
// The few things SDL does not do the way a desktop program needs on X11. Kept apart because the X
// headers define macros (None, Bool, Status) that clash with ordinary names elsewhere. Every
// function does nothing when the window does not run on X11.

#include <optional>
#include <span>

struct SDL_Window;

namespace ui::sdl {

// Installs, once per process and before SDL opens its connections to the X server, a handler for
// X protocol errors that drops one harmless error and passes every other one on to the handler
// that was installed before. The harmless one: SDL wakes its own waiting event loop by sending an
// event to the window over a second connection, and the server may take that request after the
// window was destroyed on the first; Xlib's default handler would end the process with exit code
// 1 for it at SDL_Quit, after an orderly close.
void InstallX11ErrorFilter();

// Drops the position that SDL stores in the window's size hints before the first show. SDL asks
// for the centre of the screen and marks it as chosen by the user, which keeps the window manager
// from placing the window where it puts new windows.
void ClearPositionHints(SDL_Window* window);

// Stops the keymap events that the server sends the window after every entry of the pointer and
// every change of focus. SDL answers each with four round trips to the server (the keymap, the
// pointer, the modifier mapping twice) to bring its record of the keyboard up to date, which this
// program never reads: it takes only Enter and Space, from the key events themselves. A pointer
// that enters the window then starts a hover at once, without those round trips first.
void IgnoreKeymapEvents(SDL_Window* window);

// The pointer's position on the screen, read from the server; false when it cannot be read.
// (SDL_GetGlobalMouseState may answer from a cache that only raw input events refresh, and under
// a virtual frame buffer those never come.)
bool QueryPointerPosition(SDL_Window* window, int& x, int& y);

// Waits for the X connection behind `window` to have something to read, for at most `timeoutMs`
// milliseconds (negative: without limit), after sending what is buffered; at once when events
// already wait in Xlib's queue. SDL's own wait reads the connection over and over before and
// after it sleeps (a dozen system calls each time); this waits with one. `justRead` says that the
// connection was flushed and read since anything last used it (XFlush does both), so that only
// Xlib's queue needs a look: whatever arrived since is still in the socket, where the wait sees it.
// Whatever arrived is left for SDL to take. True when the wait ended early (input, or a signal
// that SDL turns into an event, or something to read on one of `alsoWatch`), false when it timed
// out, nothing (and no wait) when the window does not run on X11.
std::optional<bool> WaitForX11Input(SDL_Window* window, int timeoutMs, bool justRead,
                                    std::span<const int> alsoWatch = {});

}  // namespace ui::sdl
