/*
 * Turns form text into a node tree in two stages, parsing and then checking. A syntax error ends
 * the work at once with a single line, while the check returns a list of faults that are all
 * printed before the verdict. The parser's exception carries its own line and column; a checker's
 * fault has only an offset, which is turned into a position by means of the same text.
 */
#include "CheckedForm.h"

#include <string_view>

#include "ui/stream/FormCheck.h"
#include "ui/stream/FormTextError.h"
#include "ui/stream/TextReader.h"

namespace formc {

std::optional<ui::stream::FormNode> ReadCheckedForm(std::string_view file, std::string_view text,
                                                    const TCheckSettings& settings,
                                                    std::ostream& err) {
  ui::stream::FormNode node;
  try {
    node = ui::stream::TextReader::Read(text);
  } catch (const ui::stream::FormTextError& error) {
    err << file << ":" << error.Line() << ":" << error.Column() << ": error: " << error.Detail()
        << "\n";
    return std::nullopt;
  }
  ui::stream::TCheckOptions options;
  options.handlers = settings.handlers;
  bool failed = false;
  for (const ui::stream::TFormFault& fault : ui::stream::CheckForm(node, options)) {
    const bool warning = fault.level == ui::stream::TFaultLevel::Warning;
    const auto [line, column] = ui::stream::TextReader::PositionOf(text, fault.offset);
    err << file << ":" << line << ":" << column << ": "
        << (warning && !settings.warningsAreErrors ? "warning" : "error") << ": " << fault.message
        << (warning && settings.warningsAreErrors ? " [--werror]" : "") << "\n";
    // Once set, this stays set, and the loop goes on so that later faults are still reported.
    failed = failed || !warning || settings.warningsAreErrors;
  }
  if (failed) return std::nullopt;
  return node;
}

}  // namespace formc
