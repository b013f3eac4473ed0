// formc: the form compiler. Compiles readable form text into the binary component stream, prints
// a stream back as text, and turns any file into a C++ source that embeds it as a resource.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "EmbedSource.h"
#include "FileIo.h"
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
               "       formc embed <in.file> <out.cpp> <NAME>\n";
  return kExitUsage;
}

int Compile(const std::string& input, const std::string& output) {
  const std::vector<std::uint8_t> textBytes = formc::ReadFileBytes(input);
  const std::string_view text(reinterpret_cast<const char*>(textBytes.data()), textBytes.size());
  std::vector<std::uint8_t> stream;
  try {
    stream = ui::stream::BinaryWriter::Write(ui::stream::TextReader::Read(text));
  } catch (const ui::stream::FormTextError& error) {
    std::cerr << input << ":" << error.Line() << ":" << error.Column()
              << ": error: " << error.Detail() << "\n";
    return kExitError;
  }
  // Always written, even when unchanged, so the build sees the output newer than its input.
  formc::WriteFileBytes(output, stream);
  return 0;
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
  const std::string_view command = argc > 1 ? argv[1] : "";
  try {
    if (command == "compile" && argc == 4) return Compile(argv[2], argv[3]);
    if (command == "print" && argc == 3) return Print(argv[2]);
    if (command == "embed" && argc == 5) return Embed(argv[2], argv[3], argv[4]);
  } catch (const std::exception& error) {
    std::cerr << "formc: error: " << error.what() << "\n";
    return kExitError;
  }
  return Usage();
}
