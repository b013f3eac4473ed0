#pragma once
// Reads a form file for the form compiler and checks it against the class tables, reporting each
// fault as "<file>:<line>:<column>: error: ..." or "...: warning: ...".

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/stream/FormNode.h"

namespace formc {

struct TCheckSettings {
  // Warnings fail the form too.
  bool warningsAreErrors = false;
  // The handlers that the form's class publishes, when the build names them.
  std::optional<std::vector<std::string>> handlers;
};

// The form read from `input`, or nothing when it has errors (or warnings that count as errors).
// Every fault goes to `err`, in order of its place in the text. Needs a running process context.
std::optional<ui::stream::FormNode> ReadCheckedForm(const std::string& input,
                                                    const TCheckSettings& settings,
                                                    std::ostream& err);

}  // namespace formc
