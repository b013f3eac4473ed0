#pragma once
// The viewer's report of a bad form, drawn in its window over the top of whatever the form shows:
// a red strip across the window with the place of the fault and what is wrong, each wrapped into
// as many lines as the window's width asks for. It is made of the platform's own components, added
// to the form above all of its own, and lets the pointer through to the form beneath.

#include <string_view>

#include "ui/scene/Form.h"

namespace view {

// Shows the report, replacing one already shown, laid out to the form's client width.
void ShowErrorOverlay(ui::TForm& form, std::string_view where, std::string_view detail);
// Lays the report out again to the form's client width (after a resize); nothing happens when
// none is shown.
void LayOutErrorOverlay(ui::TForm& form);
// Takes it away; nothing happens when none is shown.
void HideErrorOverlay(ui::TForm& form);
bool ShowsErrorOverlay(const ui::TForm& form);

// The colours of the strip and its text, for checks of what the window shows.
inline constexpr ui::TAlphaColor kErrorStripColor = 0xFFB3261E;
inline constexpr ui::TAlphaColor kErrorTextColor = 0xFFFFFFFF;
// The text's margin from the window's left and right edges, and its size.
inline constexpr float kErrorTextMargin = 8;
inline constexpr float kErrorTextSize = 13;

}  // namespace view
