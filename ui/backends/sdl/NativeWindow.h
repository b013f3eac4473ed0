#pragma once
// The window system's own handles behind an SDL window, handed to the X11 and Wayland code that
// does what SDL does not do the way a desktop program needs (ui/backends/x11, ui/backends/wayland,
// which know nothing of SDL). Only this file's source asks SDL for the handles, and only it knows
// which window systems the program was built for: every function does nothing, or answers that
// there is nothing, when the window runs on neither. Kept apart because the X headers define
// macros (None, Bool, Status) that clash with ordinary names elsewhere.

#include <memory>
#include <optional>
#include <span>

#include "ui/backends/common/Presenter.h"

struct SDL_Window;

namespace ui::sdl {

// Installs, once per process and before SDL opens its connections to the X server, the filter that
// drops one harmless X protocol error (x11::InstallSendEventErrorFilter). SDL wakes its own
// waiting event loop by sending an event to the window over a second connection, and the server
// may take that request after the window was destroyed on the first; Xlib's default handler would
// end the process with exit code 1 for it at SDL_Quit, after an orderly close. SDL installs its own
// handler when it opens the display and restores this one when it closes it, so installing first
// keeps the filter in the chain until the very end.
void InstallX11ErrorFilter();

// The presenter of `window`: frames from shared memory of our own, on X11 and Wayland. Null where
// none can be had; SDL's window surface then serves. (That surface ends every frame with a round
// trip to the X server, which at 100 frames a second costs more than painting the frame; on
// Wayland it goes through a GL context, which software rendering makes slow to start and costly
// per frame.)
std::unique_ptr<backends::TPresenter> CreatePresenter(SDL_Window* window);

// Drops the position that SDL stores in the window's size hints before the first show. SDL asks
// for the centre of the screen and marks it as chosen by the user, which keeps the window manager
// from placing the window where it puts new windows. X11 only.
void ClearPositionHints(SDL_Window* window);

// Stops the keymap events that the server sends the window after every entry of the pointer and
// every change of focus. SDL answers each with four round trips to the server (the keymap, the
// pointer, the modifier mapping twice) to bring its record of the keyboard up to date, which this
// program never reads: it takes only Enter and Space, from the key events themselves. A pointer
// that enters the window then starts a hover at once, without those round trips first. X11 only.
void IgnoreKeymapEvents(SDL_Window* window);

// The pointer's position on the screen, read from the X server; false when it cannot be read
// (also off X11). SDL_GetGlobalMouseState may answer from a cache that only raw input events
// refresh, and under a virtual frame buffer those never come.
bool QueryPointerPosition(SDL_Window* window, int& x, int& y);

// Waits for the connection to the window system behind `window` to have something to read, for at
// most `timeoutMs` milliseconds (negative: without limit), with x11::WaitForInput or
// wayland::WaitForInput; whatever arrives is left for SDL's event pump, and on Wayland for the
// presenters' queues. SDL's own wait reads the connection over and over before and after it sleeps
// (a dozen system calls each time); this waits with one. `justRead`: the connection was flushed and
// read since anything last used it (X11 only; see TConnectionShortcuts). True when the wait ended
// early (input, a signal that SDL turns into an event, or something to read on one of
// `alsoWatch`), false when it timed out, nothing (and no wait) when the window runs on neither.
std::optional<bool> WaitForInput(SDL_Window* window, int timeoutMs, bool justRead,
                                 std::span<const int> alsoWatch = {});

}  // namespace ui::sdl
