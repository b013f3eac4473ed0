#pragma once
// The platform style's look of a push button: a rounded, lightly bordered face whose colours
// follow its state, and its caption on one line in the middle.

#include "ui/base/Color.h"

namespace ui {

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

}  // namespace ui
