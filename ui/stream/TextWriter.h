#pragma once
// Prints the document model as form text (see FormTextSyntax.h), indented by two spaces per
// level. The text names every value's tag exactly, so reading it back and writing the binary
// stream reproduces the original bytes; text in this canonical layout reads and prints back
// unchanged.

#include <string>

#include "ui/stream/FormNode.h"

namespace ui::stream {

class TextWriter {
 public:
  static std::string Write(const FormNode& root);
};

// The canonical text of one extended value: the shortest decimal that reads back to the same
// double when the value is exactly a double, inf, -inf, nan or -nan when it is exactly what those
// read as, and ext(0xSEEE, 0xMMMMMMMMMMMMMMMM) otherwise.
std::string FormatExtended(const Extended& value);

}  // namespace ui::stream
