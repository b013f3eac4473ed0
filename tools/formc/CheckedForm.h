#pragma once
// Reads a form file for the form compiler and checks it against the class tables, reporting each
// fault as "<file>:<line>:<column>: error: ..." or "...: warning: ...".

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ui/stream/FormNode.h"

namespace formc {

struct TCheckSettings {
  // Warnings fail the form too.
  bool warningsAreErrors = false;
  // The handlers that the form's class publishes, when the build names them.
  std::optional<std::vector<std::string>> handlers;
};

// The form read from `text`, or nothing when it has errors (or warnings that count as errors).
// Every fault goes to `err`, named by `file` and in order of its place in the text. Needs a running
// process context.
std::optional<ui::stream::FormNode> ReadCheckedForm(std::string_view file, std::string_view text,
                                                    const TCheckSettings& settings,
                                                    std::ostream& err);

}  // namespace formc
