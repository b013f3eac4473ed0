// Any bytes into the component stream reader: it must either reject them with a StreamError or
// accept a stream that comes back byte for byte, directly and through the form text.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "ui/stream/BinaryReader.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/StreamError.h"
#include "ui/stream/TextReader.h"
#include "ui/stream/TextWriter.h"

using namespace ui::stream;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  FormNode node;
  try {
    node = BinaryReader::Read(input);
  } catch (const StreamError&) {
    return 0;
  }
  const std::vector<std::uint8_t> written = BinaryWriter::Write(node);
  if (!std::equal(written.begin(), written.end(), input.begin(), input.end())) std::abort();

  // Through text the stream must survive as well, and the text must be canonical.
  const std::string text = TextWriter::Write(node);
  const FormNode fromText = TextReader::Read(text);
  const std::vector<std::uint8_t> again = BinaryWriter::Write(fromText);
  if (!std::equal(again.begin(), again.end(), input.begin(), input.end())) std::abort();
  if (TextWriter::Write(fromText) != text) std::abort();
  return 0;
}
