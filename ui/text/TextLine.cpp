/*
 * Turns a UTF-8 string into glyphs with pen positions, then those glyphs into one path. LayoutLine
 * asks the face only for glyph indexes and advances; LinePath fetches outlines from the font's
 * cache and moves each to its place. The line carries its size between the two, so both scale
 * alike.
 */
#include "ui/text/TextLine.h"

#include <cstdint>

#include "ui/text/Utf8.h"

namespace ui::text {

bool IsPlacedAsSpace(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

TTextLine LayoutLine(const TFont& font, std::string_view utf8, float size) {
  CheckTextSize(size);
  const TFontFace& face = font.Face();
  const double unitsPerEm = face.Metrics().unitsPerEm;
  const auto scaled = [&](std::int64_t units) { return float(double(units) * size / unitsPerEm); };

  TTextLine line;
  line.size = size;
  // A code point takes at least one byte, so the byte count is enough.
  line.glyphs.reserve(utf8.size());
  // The pen moves in whole font units, so that every position is one rounding from exact.
  std::int64_t pen = 0;
  char32_t codePoint = 0;
  for (std::size_t pos = 0; NextCodePoint(utf8, pos, codePoint);) {
    const std::uint32_t glyph = face.GlyphIndex(IsPlacedAsSpace(codePoint) ? U' ' : codePoint);
    line.glyphs.push_back({glyph, scaled(pen)});
    pen += face.Advance(glyph);
  }
  line.advance = scaled(pen);
  return line;
}

TPath LinePath(const TFont& font, const TTextLine& line, TPointF origin) {
  CheckTextSize(line.size);
  TPath path;
  if (line.size == 0) return path;
  const double scale = double(line.size) / font.Face().Metrics().unitsPerEm;
  for (const TGlyphPlace& place : line.glyphs) {
    const TPath& outline = font.GlyphOutline(place.glyph);
    const double x0 = double(origin.X) + double(place.x);
    const double y0 = origin.Y;
    // Verbs hold no coordinates: each takes its points from this one run, one for Move or Line,
    // three for Cubic, none for Close.
    auto points = outline.Points().begin();
    const auto local = [&] {
      const TPointF p = *points++;
      return TPointF{float(x0 + double(p.X) * scale), float(y0 - double(p.Y) * scale)};
    };
    for (const TPath::TVerb verb : outline.Verbs()) {
      switch (verb) {
        case TPath::TVerb::Move:
          path.MoveTo(local());
          break;
        case TPath::TVerb::Line:
          path.LineTo(local());
          break;
        case TPath::TVerb::Cubic: {
          // Named in turn because the order in which call arguments are evaluated is unspecified,
          // and each local() advances `points`.
          const TPointF c1 = local();
          const TPointF c2 = local();
          path.CurveTo(c1, c2, local());
          break;
        }
        case TPath::TVerb::Close:
          path.Close();
          break;
      }
    }
  }
  return path;
}

}  // namespace ui::text
