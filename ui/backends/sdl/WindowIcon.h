#pragma once
// The window's icon from the program's embedded PNG.

#include <cstdint>
#include <span>

struct SDL_Window;

namespace ui::sdl {

// Gives `window` the icon drawn in `png`. Does nothing when the bytes are empty or not a PNG that
// can be read: a missing icon is no reason to keep the program from running.
void SetWindowIcon(SDL_Window* window, std::span<const std::uint8_t> png);

}  // namespace ui::sdl
