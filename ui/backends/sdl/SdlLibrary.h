#pragma once
// The SDL library, as the backend reaches it. Every file of the backend includes this header
// instead of <SDL.h>.
//
// The program is not linked to SDL: the library and the dozens it depends on would be mapped
// before main, which costs more than half of the start-up. SdlLibrary.cpp loads it at run time
// instead, on the main thread like every other SDL call, and defines each SDL function the backend
// calls as a forwarder into the loaded library, under SDL's own name and with SDL's own signature.
// The backend's calls therefore read as ordinary SDL calls. An SDL function that is not on the list
// in SdlLibrary.cpp shows up as an undefined reference when the program is linked: add it there.
//
// Every SDL call must come after the library is loaded; a debug build asserts it.

#include <SDL.h>

namespace ui::sdl {

// Loads the SDL library, once per process; it stays loaded until exit (SDL registers exit handlers
// and thread-local state of its own). Throws std::runtime_error naming the library and the loader's
// reason when it cannot be loaded or lacks a function the backend calls; a failed load is not
// retried, and every later call throws the same error.
void LoadSdl();

}  // namespace ui::sdl
