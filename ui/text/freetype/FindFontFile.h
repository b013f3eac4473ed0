#pragma once
// Where a font family's file is, as the system's font configuration (fontconfig) says.

#include <string>
#include <string_view>

namespace ui::text {

// The file of the regular upright face of `family`. fontconfig answers every question with some
// font, substituting another family for one that is missing; that is refused here, since a caption
// must have the same outline everywhere. Families compare as fontconfig compares them, without
// regard to ASCII letter case and blanks. Throws std::runtime_error saying
// `font "<family>" is not installed` when the family is missing, and naming the family when it is
// installed without a regular upright face or only inside a collection of faces.
std::string FindFontFile(std::string_view family);

}  // namespace ui::text
