#pragma once
// Parses form text (see FormTextSyntax.h) into the document model.

#include <cstddef>
#include <string_view>

#include "ui/stream/FormNode.h"

namespace ui::stream {

class TextReader {
 public:
  // Exactly one object; throws FormTextError naming the line, the column and what was expected.
  // Accepts exactly the models that BinaryWriter can write. Offsets in the result are those of the
  // text: where each object's class name, each property's name, each value and each collection
  // item starts, so that a later error about one of them can name its line and column.
  static FormNode Read(std::string_view text);

  // The 1-based line and column (in bytes) of byte `offset` of `text`.
  struct Position {
    int line;
    int column;
  };
  static Position PositionOf(std::string_view text, std::size_t offset);
};

}  // namespace ui::stream
