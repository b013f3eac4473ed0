#pragma once
// Parses form text (see FormTextSyntax.h) into the document model.

#include <string_view>

#include "ui/stream/FormNode.h"

namespace ui::stream {

class TextReader {
 public:
  // Exactly one object; throws FormTextError naming the line, the column and what was expected.
  // Accepts exactly the models that BinaryWriter can write. Offsets in the result are 0.
  static FormNode Read(std::string_view text);
};

}  // namespace ui::stream
