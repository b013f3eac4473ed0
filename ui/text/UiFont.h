#pragma once
// The one font of the user interface: captions are drawn as its outlines, the same on every system.

#include "ui/text/Font.h"

namespace ui::text {

// The platform's user-interface font, DejaVu Sans, opened at the first call and kept for the rest
// of the process (each system's text backend defines it). Calling it once at start-up opens the
// font before the first paint needs it, so that painting does not wait for the font configuration.
// Throws std::runtime_error saying why when the font cannot be had, e.g.
// `font "DejaVu Sans" is not installed (on Debian: fonts-dejavu-core)`; a later call tries again.
// GUI thread only, like the font it returns.
const TFont& UiFont();

// Starts opening the user-interface font on a thread of its own, so that the first UiFont() has
// less or nothing left to wait for; a program calls it first thing at start-up, and what goes
// wrong surfaces at that call of UiFont(). Does nothing once the font is open or while it opens.
// GUI thread only.
void PreloadUiFont();

}  // namespace ui::text
