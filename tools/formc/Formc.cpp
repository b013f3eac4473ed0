// formc: the form compiler. Compiles readable form text into the binary component stream, prints
// a stream back as text, turns any file into a C++ source that embeds it as a resource, and
// writes the reference of the classes a form may hold.

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "EmbedSource.h"
#include "FileIo.h"
#include "Reference.h"
#include "ui/application/ProcessContext.h"
#include "ui/stream/BinaryReader.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/FormTextError.h"
#include "ui/stream/StreamError.h"
#include "ui/stream/TextReader.h"
#include "ui/stream/TextWriter.h"

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::cerr << "usage: formc compile <in.form> <out.bin>\n"
               "       formc print <in.bin>\n"
               "       formc embed <in.file> <out.cpp> <NAME>\n"
               "       formc embed-form <in.form> <out.bin> <out.cpp|out.rc>\n"
               "       formc --reference [out.md]\n";
  return kExitUsage;
}

// Reads form text into its model; on bad text reports "<file>:<line>:<column>: error: ..." and
// yields nothing.
std::optional<ui::stream::FormNode> ReadFormText(const std::string& input) {
  const std::vector<std::uint8_t> textBytes = formc::ReadFileBytes(input);
  const std::string_view text(reinterpret_cast<const char*>(textBytes.data()), textBytes.size());
  try {
    return ui::stream::TextReader::Read(text);
  } catch (const ui::stream::FormTextError& error) {
    std::cerr << input << ":" << error.Line() << ":" << error.Column()
              << ": error: " << error.Detail() << "\n";
    return std::nullopt;
  }
}

int Compile(const std::string& input, const std::string& output) {
  const std::optional<ui::stream::FormNode> node = ReadFormText(input);
  if (!node) return kExitError;
  // Always written, even when unchanged, so the build sees the output newer than its input.
  formc::WriteFileBytes(output, ui::stream::BinaryWriter::Write(*node));
  return 0;
}

// The build's one step per form: the stream, and the source that embeds it under the upper-cased
// class name of the root object, which is where the application looks for it: a C++ source, or
// a resource script when `output` ends in .rc (Windows).
int EmbedForm(const std::string& input, const std::string& binary, const std::string& output) {
  const std::optional<ui::stream::FormNode> node = ReadFormText(input);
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
  // The classes a form may hold are those that a process context registers; no window is needed.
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
  try {
    if (command == "compile" && argc == 4) return Compile(argv[2], argv[3]);
    if (command == "print" && argc == 3) return Print(argv[2]);
    if (command == "embed" && argc == 5) return Embed(argv[2], argv[3], argv[4]);
    if (command == "embed-form" && argc == 5) return EmbedForm(argv[2], argv[3], argv[4]);
    if (command == "--reference" && argc <= 3) return Reference(argc == 3 ? argv[2] : nullptr);
  } catch (const std::exception& error) {
    std::cerr << "formc: error: " << error.what() << "\n";
    return kExitError;
  }
  return Usage();
}
