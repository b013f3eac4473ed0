#pragma once
// One line of text laid out in a font: glyphs one after another by their advances, and the line's
// outlines for the rasterizer. No kerning and no shaping: captions are short labels.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/base/Geometry.h"
#include "ui/base/Path.h"
#include "ui/text/Font.h"

namespace ui::text {

struct TGlyphPlace {
  std::uint32_t glyph = 0;
  float x = 0;  // pen position on the baseline, local units from the start of the line
};

struct TTextLine {
  std::vector<TGlyphPlace> glyphs;
  float advance = 0;  // where the pen ends, local units from the start of the line
  float size = 0;     // local units per em
};

// Decodes `utf8` (each byte of a malformed sequence becomes U+FFFD, as NextCodePoint in
// ui/text/Utf8.h; never reads past the end) and places its glyphs one after another by their
// advances at `size` local units per em. A pen position is the sum of the advances before it in
// font units, scaled in double precision and rounded once to float.
//
// A label has one line, and its text may still hold a tab or a line break (a caption typed into
// a form, a file name): every control character (U+0000 to U+001F, U+007F to U+009F) and the
// line and paragraph separators (U+2028, U+2029) are placed as a space. Dropping them would run
// the words on either side together, and the face's missing glyph would show a box where the text
// only meant a gap.
//
// Throws std::invalid_argument when `size` is negative or not finite, and what the face throws.
TTextLine LayoutLine(const TFont& font, std::string_view utf8, float size);
// Whether LayoutLine places `c` as a space: the control characters and the separators above.
bool IsPlacedAsSpace(char32_t c);

// The line's glyph outlines (TFont::GlyphOutline), scaled to local units, y down, the start of
// the baseline at `origin`: a point p of a glyph at pen position x lands at
// (origin.X + x + p.X * s, origin.Y - p.Y * s) with s = size / units per em, computed in double
// precision and rounded once to float. Empty for a line of size 0. `line` must have been laid out
// in `font`. Throws as LayoutLine does.
TPath LinePath(const TFont& font, const TTextLine& line, TPointF origin);

}  // namespace ui::text
