#include "CheckedForm.h"

#include <string_view>

#include "FileIo.h"
#include "ui/stream/FormCheck.h"
#include "ui/stream/FormTextError.h"
#include "ui/stream/TextReader.h"

namespace formc {

std::optional<ui::stream::FormNode> ReadCheckedForm(const std::string& input,
                                                    const TCheckSettings& settings,
                                                    std::ostream& err) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(input);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ui::stream::FormNode node;
  try {
    node = ui::stream::TextReader::Read(text);
  } catch (const ui::stream::FormTextError& error) {
    err << input << ":" << error.Line() << ":" << error.Column() << ": error: " << error.Detail()
        << "\n";
    return std::nullopt;
  }
  ui::stream::TCheckOptions options;
  options.handlers = settings.handlers;
  bool failed = false;
  for (const ui::stream::TFormFault& fault : ui::stream::CheckForm(node, options)) {
    const bool warning = fault.level == ui::stream::TFaultLevel::Warning;
    const auto [line, column] = ui::stream::TextReader::PositionOf(text, fault.offset);
    err << input << ":" << line << ":" << column << ": "
        << (warning && !settings.warningsAreErrors ? "warning" : "error") << ": " << fault.message
        << (warning && settings.warningsAreErrors ? " [--werror]" : "") << "\n";
    failed = failed || !warning || settings.warningsAreErrors;
  }
  if (failed) return std::nullopt;
  return node;
}

}  // namespace formc
