#pragma once
// The wait on a Wayland connection that a backend makes beside presenting. Plain wayland-client on
// a connection the caller owns.

#include <span>

struct wl_display;

namespace ui::wayland {

// Waits for the connection to have something to read, for at most `timeoutMs` milliseconds
// (negative: without limit), after sending what is buffered; at once when events already read
// wait in the default queue, for the caller to dispatch. What arrives is read and sorted into its
// queues, for the caller and the presenters (WaylandPresenter.h) to dispatch. True when the wait
// ended early (input, a signal, or something to read on one of `alsoWatch`), false when it timed
// out.
bool WaitForInput(wl_display* display, int timeoutMs, std::span<const int> alsoWatch = {});

}  // namespace ui::wayland
