#pragma once
// The real platform over SDL2: windows, events, the tick, the clock and message boxes. Everything
// runs on the thread that creates it, the main thread, as SDL's video functions require.
//
// Environment:
// - BRINDLOW_SCALE=<factor> (0.25 to 8, e.g. 1.5 or 2) makes every window use that many physical
//   pixels per logical pixel instead of the display's own factor, to try high densities on an
//   ordinary screen. Anything else is ignored with a warning on standard error.
// - SDL_VIDEODRIVER=dummy or offscreen runs without a display (tests). Without one of them named,
//   a process that finds no display fails to start instead of running unseen.
// - BRINDLOW_FRAME_LOG=<file> records the time of every frame presented, written at exit (see
//   ui/backends/common/FrameLog.h); scripts/measure.sh reads it for frames per second.

#include <memory>
#include <string>

#include "ui/platform/Platform.h"

namespace ui::sdl {

// Initialises SDL's video subsystem; throws with SDL's message when that fails or no display is
// available. `appId`: the name of the program's desktop entry, which Wayland compositors use to
// find its icon and name.
std::unique_ptr<IPlatform> CreatePlatform(const std::string& appId = {});

}  // namespace ui::sdl
