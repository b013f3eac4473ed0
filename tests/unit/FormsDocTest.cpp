// docs/forms.md and docs/platform.md stay true: every form they show reads without a fault or a
// warning (as the viewer reads it, handlers unbound), and a byte-by-byte stream is what the
// compiler writes for the form above it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FormText.h"
#include "FreshProcess.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/FormTextError.h"
#include "ui/stream/TextReader.h"

namespace {

// The fenced blocks of a Markdown text, in order.
std::vector<std::string> CodeBlocks(const std::string& markdown) {
  std::vector<std::string> blocks;
  std::istringstream in(markdown);
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      if (inside) blocks.push_back(block);
      inside = !inside;
      block.clear();
    } else if (inside) {
      block += line + "\n";
    }
  }
  return blocks;
}

// A form, when its first line that is no comment starts with a class name.
bool IsForm(const std::string& block) {
  std::istringstream in(block);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') return line[0] == 'T';
  return false;
}

// The bytes of a dump written as `xxd -g1` writes it.
std::vector<std::uint8_t> DumpBytes(const std::string& dump) {
  std::vector<std::uint8_t> bytes;
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t start = line.find(": ");
    const std::size_t end = line.find("  ", start + 2);
    std::istringstream hex(line.substr(start + 2, end - start - 2));
    std::string pair;
    while (hex >> pair) bytes.push_back(std::uint8_t(std::stoi(pair, nullptr, 16)));
  }
  return bytes;
}

struct TDocPage {
  const char* name;
  int forms;
  int dumps;
};

void CheckPage(const TDocPage& page) {
  SCOPED_TRACE(page.name);
  const std::string path = std::string(DOCS_DIR "/") + page.name;
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  const std::string markdown{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<std::string> blocks = CodeBlocks(markdown);

  testing_support::TFreshProcess process("test");
  int forms = 0, dumps = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!IsForm(blocks[i])) continue;
    SCOPED_TRACE(blocks[i]);
    ++forms;
    view::TNamedForm form;
    std::vector<view::TUnboundHandler> unbound;
    std::vector<view::TTextWarning> warnings;
    try {
      view::ReadFormText(form, blocks[i], false, unbound, &warnings);
    } catch (const ui::stream::FormTextError& e) {
      ADD_FAILURE() << e.what();
    }
    // Nothing of an example does nothing.
    for (const view::TTextWarning& w : warnings)
      ADD_FAILURE() << w.line << ":" << w.column << ": " << w.message;
    // A dump right after a form is that form's stream.
    if (i + 1 < blocks.size() && blocks[i + 1].rfind("00000000: ", 0) == 0) {
      ++dumps;
      EXPECT_EQ(DumpBytes(blocks[i + 1]),
                ui::stream::BinaryWriter::Write(ui::stream::TextReader::Read(blocks[i])));
    }
  }
  // A form that the block finder misses is a form that nothing checks.
  EXPECT_EQ(forms, page.forms);
  EXPECT_EQ(dumps, page.dumps);
}

TEST(FormsDocTest, EveryFormReadsAndEveryDumpIsTheCompilersStream) {
  for (const TDocPage& page : {TDocPage{"forms.md", 2, 1}, TDocPage{"platform.md", 1, 0}})
    CheckPage(page);
}

}  // namespace
