#pragma once
// The platform's own look of a push button: a rounded, lightly bordered face whose colours follow
// its state, and its caption on one line in the middle.

#include <cairo.h>

#include "ui/base/Color.h"

namespace ui {
class TButton;
}

namespace ui::render {

struct TButtonLook {
  TAlphaColor face;
  TAlphaColor border;
};

// The looks by state; pressed wins over hot. Focus adds a ring inside the border.
inline constexpr TButtonLook kButtonNormal{0xFFFBFBFB, 0xFFB4B4B4};
inline constexpr TButtonLook kButtonHot{0xFFE6F0FB, 0xFF6893CC};
inline constexpr TButtonLook kButtonPressed{0xFFCCDDF2, 0xFF3F6AA8};
inline constexpr TAlphaColor kButtonFocusRing = 0xFF3F6AA8;
inline constexpr TAlphaColor kButtonText = 0xFF1E1E1E;
inline constexpr TAlphaColor kButtonTextDisabled = 0xFF8C8C8C;
// Logical sizes.
inline constexpr double kButtonCornerRadius = 3;
inline constexpr double kButtonFontSize = 12;
inline constexpr double kButtonTextPadding = 4;

// Draws `button` with every colour's alpha multiplied by `opacity`. `device` maps the button's
// local coordinates to device pixels. When it keeps the axes, edges are snapped to whole pixels and
// the border is a whole number of pixels wide, so it stays crisp at every scale factor.
void PaintButton(cairo_t* cr, const TButton& button, float opacity, const cairo_matrix_t& device);

// Loads the caption font at the size an upright button draws it at `scale`, so that the first
// paint finds it in Cairo's caches instead of reading the font configuration first. Any thread may
// call it, also while another one paints.
void PrepareButtonFont(float scale);

}  // namespace ui::render
