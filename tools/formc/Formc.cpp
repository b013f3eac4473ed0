// formc: the form compiler. Compiles readable form text into the binary component stream,
// checking it against the class tables on the way, prints a stream back as text, turns any file
// into a C++ source that embeds it as a resource, and writes the reference of the classes a form
// may hold.

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "CheckedForm.h"
#include "EmbedSource.h"
#include "FileIo.h"
#include "Reference.h"
#include "ui/application/ProcessContext.h"
#include "ui/stream/BinaryReader.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/StreamError.h"
#include "ui/stream/TextWriter.h"

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "usage: formc compile [options] <in.form> <out.bin>\n"
    "       formc check [options] <in.form>\n"
    "       formc embed-form [options] <in.form> <out.bin> <out.cpp|out.rc>\n"
    "       formc print <in.bin>\n"
    "       formc embed <in.file> <out.cpp> <NAME>\n"
    "       formc --reference [out.md]\n"
    "       formc --version | --help\n"
    "\n"
    "compile, check and embed-form check the form against the class tables: faults are written\n"
    "as <file>:<line>:<column>: error: ... or warning: ..., and a form with errors is not "
    "written.\n"
    "options:\n"
    "  --werror             warnings are errors too\n"
    "  --handlers=A,B,...   the handlers that the form's class publishes (none after a bare '='):\n"
    "                       an event bound to another is an error, one bound to no event a "
    "warning\n";

int Usage() {
  std::cerr << kUsage;
  return kExitUsage;
}

std::vector<std::string> SplitAtCommas(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    if (!name.empty()) names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return names;
}

// The options of the commands that check a form, taken out of `args`; false for an option that
// is not one of them.
bool TakeCheckOptions(std::vector<std::string>& args, formc::TCheckSettings& settings) {
  std::vector<std::string> rest;
  for (std::string& arg : args) {
    constexpr std::string_view kHandlers = "--handlers=";
    if (arg == "--werror") {
      settings.warningsAreErrors = true;
    } else if (arg.starts_with(kHandlers)) {
      settings.handlers = SplitAtCommas(std::string_view(arg).substr(kHandlers.size()));
    } else if (arg.starts_with("--")) {
      return false;
    } else {
      rest.push_back(std::move(arg));
    }
  }
  args = std::move(rest);
  return true;
}

// The classes a form may hold are those that a process context registers; no window is needed.
std::optional<ui::stream::FormNode> ReadForm(const std::string& input,
                                             const formc::TCheckSettings& settings) {
  const std::vector<std::uint8_t> bytes = formc::ReadFileBytes(input);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ui::TProcessContext context(nullptr, "formc");
  return formc::ReadCheckedForm(input, text, settings, std::cerr);
}

int Check(const std::string& input, const formc::TCheckSettings& settings) {
  return ReadForm(input, settings) ? 0 : kExitError;
}

int Compile(const std::string& input, const std::string& output,
            const formc::TCheckSettings& settings) {
  const std::optional<ui::stream::FormNode> node = ReadForm(input, settings);
  if (!node) return kExitError;
  // Always written, even when unchanged, so the build sees the output newer than its input.
  formc::WriteFileBytes(output, ui::stream::BinaryWriter::Write(*node));
  return 0;
}

// The build's one step per form: the stream, and the source that embeds it under the upper-cased
// class name of the root object, which is where the application looks for it: a C++ source, or
// a resource script when `output` ends in .rc (Windows).
int EmbedForm(const std::string& input, const std::string& binary, const std::string& output,
              const formc::TCheckSettings& settings) {
  const std::optional<ui::stream::FormNode> node = ReadForm(input, settings);
  if (!node) return kExitError;
  const std::vector<std::uint8_t> stream = ui::stream::BinaryWriter::Write(*node);
  std::string name = node->className;
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  formc::WriteFileBytes(binary, stream);
  const std::string sourceName = std::filesystem::path(input).filename().string();
  std::string source;
  if (std::filesystem::path(output).extension() == ".rc") {
    if (!formc::IsScriptResourceName(name)) {
      std::cerr << input << ": error: the class name " << node->className
                << " cannot name a resource\n";
      return kExitError;
    }
    source = formc::MakeEmbedResourceScript(binary, name, sourceName);
  } else {
    source = formc::MakeEmbedSource(stream, name, sourceName);
  }
  // Always written, like the stream, so the build sees both outputs newer than the form.
  formc::WriteFileBytes(output, std::vector<std::uint8_t>(source.begin(), source.end()));
  return 0;
}

int Reference(const char* output) {
  ui::TProcessContext context(nullptr, "formc");
  const std::string text = formc::MakeReference();
  if (output) {
    formc::WriteFileIfChanged(output, std::vector<std::uint8_t>(text.begin(), text.end()));
    return 0;
  }
  std::cout << text;
  std::cout.flush();
  return std::cout ? 0 : kExitError;
}

int Print(const std::string& input) {
  const std::vector<std::uint8_t> stream = formc::ReadFileBytes(input);
  std::string text;
  try {
    text = ui::stream::TextWriter::Write(ui::stream::BinaryReader::Read(stream));
  } catch (const ui::stream::StreamError& error) {
    std::cerr << input << ": error: " << error.what() << "\n";
    return kExitError;
  }
  std::cout << text;
  std::cout.flush();
  return std::cout ? 0 : kExitError;
}

bool IsPrintableName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

int Embed(const std::string& input, const std::string& output, const std::string& name) {
  if (!IsPrintableName(name)) {
    std::cerr << "formc: error: the resource name must be non-empty printable ASCII\n";
    return kExitUsage;
  }
  const std::vector<std::uint8_t> bytes = formc::ReadFileBytes(input);
  const std::string source =
      formc::MakeEmbedSource(bytes, name, std::filesystem::path(input).filename().string());
  formc::WriteFileIfChanged(output, std::vector<std::uint8_t>(source.begin(), source.end()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // What formc prints is a file's content (form text, the reference), the same bytes on every
  // system; in text mode Windows' C run time would end each of its lines with "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::string_view command = argc > 1 ? argv[1] : "";
  std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
  try {
    if (command == "--help" && argc == 2) {
      std::cout << kUsage;
      std::cout.flush();
      return std::cout ? 0 : kExitError;
    }
    if (command == "--version" && argc == 2) {
      std::cout << "formc " BRINDLOW_VERSION "\n";
      std::cout.flush();
      return std::cout ? 0 : kExitError;
    }
    if (command == "print" && argc == 3) return Print(argv[2]);
    if (command == "embed" && argc == 5) return Embed(argv[2], argv[3], argv[4]);
    if (command == "--reference" && argc <= 3) return Reference(argc == 3 ? argv[2] : nullptr);
    formc::TCheckSettings settings;
    if (!TakeCheckOptions(args, settings)) return Usage();
    if (command == "check" && args.size() == 1) return Check(args[0], settings);
    if (command == "compile" && args.size() == 2) return Compile(args[0], args[1], settings);
    if (command == "embed-form" && args.size() == 3)
      return EmbedForm(args[0], args[1], args[2], settings);
  } catch (const std::exception& error) {
    std::cerr << "formc: error: " << error.what() << "\n";
    return kExitError;
  }
  return Usage();
}
