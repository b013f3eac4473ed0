/*
 * Composes the what() text once from position and detail, and keeps the parts for separate access.
 */
#include "ui/stream/FormTextError.h"

namespace ui::stream {

FormTextError::FormTextError(int line, int column, const std::string& detail)
    : std::runtime_error(std::to_string(line) + ":" + std::to_string(column) + ": " + detail),
      line_(line),
      column_(column),
      detail_(detail) {}

}  // namespace ui::stream
