#pragma once
// The SDL library, as the backend reaches it. Every file of the backend includes this header
// instead of <SDL.h>.

#include <SDL.h>

namespace ui::sdl {

// Begins loading the SDL library; returns at once.
void BeginLoadingSdl();

// Waits until the library is loaded. Throws std::runtime_error when it cannot be.
void FinishLoadingSdl();

}  // namespace ui::sdl
