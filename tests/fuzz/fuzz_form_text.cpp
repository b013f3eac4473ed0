// Any text into the form text reader: it must either reject it with a FormTextError or accept a
// model that compiles to a valid stream whose printed text is a fixed point.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/stream/BinaryReader.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/FormTextError.h"
#include "ui/stream/TextReader.h"
#include "ui/stream/TextWriter.h"

using namespace ui::stream;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  FormNode node;
  try {
    node = TextReader::Read(input);
  } catch (const FormTextError&) {
    return 0;
  }
  // Whatever the text reader accepts has a stream; a StreamError here escapes and is a finding.
  const std::vector<std::uint8_t> stream = BinaryWriter::Write(node);
  const FormNode fromStream = BinaryReader::Read(stream);
  if (BinaryWriter::Write(fromStream) != stream) std::abort();

  const std::string text = TextWriter::Write(fromStream);
  const FormNode reread = TextReader::Read(text);
  if (BinaryWriter::Write(reread) != stream) std::abort();
  if (TextWriter::Write(reread) != text) std::abort();
  return 0;
}
