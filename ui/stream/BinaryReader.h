#pragma once
// Parses a binary component stream into its document model.

#include <cstdint>
#include <span>

#include "ui/stream/FormNode.h"

namespace ui::stream {

class BinaryReader {
 public:
  // The whole of `bytes` must be one stream: the signature, one object, nothing after it. Throws
  // StreamError naming the offset and what was expected on any malformed input; never reads
  // outside `bytes`.
  static FormNode Read(std::span<const std::uint8_t> bytes);
};

}  // namespace ui::stream
