#include "ui/scene/WrapText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "ui/scene/FitText.h"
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

void KeepLinesThatFit(const text::TFont& font, std::string_view text, float size, float width,
                      float height, TTextTrimming trimming, std::vector<TWrappedLine>& lines) {
  // As many lines as fit the height, and always the first, as a one-line text keeps its line in
  // a box too low for it.
  const text::TTextMetrics metrics = font.MetricsAt(size);
  const double room = double(height) - (double(metrics.ascent) + metrics.descent);
  std::size_t fit = 1;
  if (room > 0 && metrics.LineHeight() > 0)
    fit += std::size_t(std::floor(room / double(metrics.LineHeight())));
  if (lines.size() <= fit) return;
  lines.resize(fit);
  if (trimming == TTextTrimming::None) return;
  TWrappedLine& last = lines.back();
  width = std::max(0.0f, width);
  bool cut = false;
  last.line = FitText(font, text.substr(last.begin), size, width, trimming, cut);
  // All of it fits where the rest was a paragraph of its own: the line still ends in an
  // ellipsis, so that what was left out is not lost without a sign.
  if (!cut) {
    const std::string own =
        std::string(text.substr(last.begin, last.end - last.begin)) + std::string(kEllipsis);
    last.line = FitText(font, own, size, width, trimming, cut);
  }
  last.end = text.size();
}

}  // namespace ui
