#pragma once
// The viewer's report of a bad form, drawn in its window over the top of whatever the form shows:
// a red strip with the place of the fault and what is wrong, in two lines. It is made of the
// platform's own components, added to the form above all of its own, and lets the pointer through
// to the form beneath.

#include <string_view>

#include "ui/scene/Form.h"

namespace view {

// Shows the report, replacing one already shown.
void ShowErrorOverlay(ui::TForm& form, std::string_view where, std::string_view detail);
// Takes it away; nothing happens when none is shown.
void HideErrorOverlay(ui::TForm& form);
bool ShowsErrorOverlay(const ui::TForm& form);

// The colour of the strip, for checks of what the window shows.
inline constexpr ui::TAlphaColor kErrorStripColor = 0xFFB3261E;

}  // namespace view
