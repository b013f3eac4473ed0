#pragma once
// The real platform over SDL2: windows, events, the tick thread, the clock and message boxes.

#include <memory>

#include "ui/platform/Platform.h"

namespace ui::sdl {

// Initialises SDL's video subsystem; throws with SDL's message when that fails.
std::unique_ptr<IPlatform> CreatePlatform();

}  // namespace ui::sdl
