/*
 * Lays out the full text once and, when it is too wide, drops glyphs from the end and appends the
 * ellipsis's glyphs shifted to where the kept text ends.
 */
#include "ui/scene/FitText.h"

namespace ui {

text::TTextLine FitText(const text::TFont& font, std::string_view text, float size, float width,
                        TTextTrimming trimming, bool& cut) {
  text::TTextLine line = text::LayoutLine(font, text, size);
  cut = line.advance > width;
  if (!cut) return line;
  const text::TTextLine ellipsis =
      trimming == TTextTrimming::None ? text::TTextLine{} : text::LayoutLine(font, kEllipsis, size);
  const float room = width - ellipsis.advance;
  auto endOf = [&](std::size_t i) {
    return i + 1 < line.glyphs.size() ? line.glyphs[i + 1].x : line.advance;
  };
  std::size_t kept = 0;
  while (kept < line.glyphs.size() && endOf(kept) <= room) ++kept;
  if (trimming == TTextTrimming::Word) {
    const std::uint32_t space = font.Face().GlyphIndex(U' ');
    // With room for "one t" of "one two", kept is 5 and the walk stops at the space, index 3,
    // leaving "one"; without a space the glyph cut stands.
    std::size_t word = kept;
    while (word > 0 && line.glyphs[word].glyph != space) --word;
    if (word > 0) kept = word;
  }
  const float end = kept > 0 ? endOf(kept - 1) : 0;
  line.glyphs.resize(kept);
  for (const text::TGlyphPlace& g : ellipsis.glyphs) line.glyphs.push_back({g.glyph, end + g.x});
  line.advance = end + ellipsis.advance;
  return line;
}

}  // namespace ui
