/*
 * Builds the what() text once at construction and keeps offset and detail for separate reading.
 */
#include "ui/stream/StreamError.h"

namespace ui::stream {

StreamError::StreamError(std::size_t offset, const std::string& detail)
    : std::runtime_error("component stream: offset " + std::to_string(offset) + ": " + detail),
      offset_(offset),
      detail_(detail) {}

}  // namespace ui::stream
