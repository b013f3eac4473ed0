#pragma once
// Encodes the document model as a binary component stream, the exact inverse of BinaryReader:
// every value is written with the tag it carries, so a stream read and written again is
// byte-identical.

#include <cstdint>
#include <vector>

#include "ui/stream/FormNode.h"

namespace ui::stream {

class BinaryWriter {
 public:
  // Throws StreamError, at the output offset where it would have gone, for a model that has no
  // stream: an empty class name, property name or set element, a string longer than 255 bytes,
  // or nesting deeper than kMaxNestingDepth.
  static std::vector<std::uint8_t> Write(const FormNode& root);
};

}  // namespace ui::stream
