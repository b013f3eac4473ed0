#include "ui/scene/WrapText.h"

#include <cstdint>

#include "ui/text/Utf8.h"

namespace ui {

namespace {

// One code point of a paragraph: where its bytes start and what it adds to the pen.
struct TUnit {
  std::size_t byte = 0;
  std::int64_t advance = 0;  // font units
  bool space = false;
};

}  // namespace

std::vector<TWrappedLine> WrapText(const text::TFont& font, std::string_view text, float size,
                                   float width) {
  text::CheckTextSize(size);
  if (!(width > 0)) width = 0;
  std::vector<TWrappedLine> lines;
  if (text.empty()) return lines;
  const text::TFontFace& face = font.Face();
  const double unitsPerEm = face.Metrics().unitsPerEm;
  // Measured as text::LayoutLine places: whole font units, scaled once.
  const auto fits = [&](std::int64_t units) {
    return float(double(units) * size / unitsPerEm) <= width;
  };
  const auto addLine = [&](std::size_t begin, std::size_t end) {
    lines.push_back({begin, end, text::LayoutLine(font, text.substr(begin, end - begin), size)});
  };

  std::vector<TUnit> units;
  std::size_t paragraph = 0;
  while (paragraph <= text.size()) {
    std::size_t feed = text.find('\n', paragraph);
    const bool last = feed == std::string_view::npos;
    if (last) feed = text.size();
    const std::size_t paragraphEnd =
        feed > paragraph && text[feed - 1] == '\r' && !last ? feed - 1 : feed;
    units.clear();
    const std::string_view body = text.substr(0, paragraphEnd);
    char32_t codePoint = 0;
    for (std::size_t pos = paragraph; pos < paragraphEnd;) {
      const std::size_t at = pos;
      if (!text::NextCodePoint(body, pos, codePoint)) break;
      const std::uint32_t glyph =
          face.GlyphIndex(text::IsPlacedAsSpace(codePoint) ? U' ' : codePoint);
      units.push_back({at, face.Advance(glyph), codePoint == U' ' || codePoint == U'\t'});
    }
    const auto byteOf = [&](std::size_t i) {
      return i < units.size() ? units[i].byte : paragraphEnd;
    };

    if (units.empty()) addLine(paragraph, paragraph);
    std::size_t i = 0;
    bool lineStart = true;  // the paragraph's first line keeps its leading spaces
    while (i < units.size()) {
      if (!lineStart) {
        while (i < units.size() && units[i].space) ++i;
        if (i == units.size()) break;
      }
      lineStart = false;
      const std::size_t start = i;
      std::int64_t pen = 0;
      std::size_t breakAt = 0;  // a space after a word on this line, 0 while there is none
      std::size_t j = start;
      for (; j < units.size() && fits(pen + units[j].advance); ++j) {
        pen += units[j].advance;
        if (units[j].space && j > start && !units[j - 1].space) breakAt = j;
      }
      if (j == units.size()) {
        addLine(byteOf(start), paragraphEnd);
        break;
      }
      if (j == start) return lines;  // not one character fits: the text ends here
      std::size_t end = j;
      if (!units[j].space && breakAt > 0) end = breakAt;
      const std::size_t next = end;
      while (end > start && units[end - 1].space) --end;
      addLine(byteOf(start), byteOf(end));
      i = next;
    }
    if (last) break;
    paragraph = feed + 1;
  }
  return lines;
}

}  // namespace ui
