#pragma once
// A text broken into lines that fit a width, as a text that wraps draws it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "ui/scene/Types.h"
#include "ui/text/Font.h"
#include "ui/text/TextLine.h"

namespace ui {

struct TWrappedLine {
  std::size_t begin = 0, end = 0;  // the line's bytes of the text: [begin, end)
  text::TTextLine line;            // those bytes laid out on their own, from pen position 0
};

// `text` at `size` broken into lines no wider than `width` (0 where negative or not a number):
// at each line feed ("\r\n" counts as one), and where a line would grow wider, after the last
// word that fits (words are separated by spaces; the spaces at such a break belong to no line).
// A word wider than the width on its own is broken between characters. Where not even one
// character fits on a line of its own (a width of 0), the text ends there: nothing beyond it is
// laid out. Spaces that begin a paragraph and those that end the text are kept; an empty text
// has no lines, an empty paragraph one empty line. A text that fits and holds no line feed is
// one line laid out exactly as text::LayoutLine lays it out. Throws as text::LayoutLine does.
std::vector<TWrappedLine> WrapText(const text::TFont& font, std::string_view text, float size,
                                   float width);

// Drops the lines of `text` (as WrapText broke it at `size` and `width`) that do not fit
// `height`, keeping at least the first. Unless `trimming` is None, the last one kept then goes on
// with what follows it as far as it fits, and ends in an ellipsis at a character or after a word
// as `trimming` asks.
void KeepLinesThatFit(const text::TFont& font, std::string_view text, float size, float width,
                      float height, TTextTrimming trimming, std::vector<TWrappedLine>& lines);

}  // namespace ui
