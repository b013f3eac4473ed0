#pragma once
// One line of text made to fit a width, as captions and texts are.

#include <string_view>

#include "ui/scene/Types.h"
#include "ui/text/Font.h"
#include "ui/text/TextLine.h"

namespace ui {

// What ends a text cut to fit.
inline constexpr std::string_view kEllipsis = "\u2026";

// The text as far as it fits into `width` at `size`: whole where it does; otherwise cut after the
// last glyph that ends within it, or, where `trimming` asks for it, before an ellipsis, at a
// glyph (Character) or after the last whole word (Word). `cut` says whether it was cut. Throws as
// text::LayoutLine does.
text::TTextLine FitText(const text::TFont& font, std::string_view text, float size, float width,
                        TTextTrimming trimming, bool& cut);

}  // namespace ui
