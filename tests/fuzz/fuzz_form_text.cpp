// Any text into the form text reader: it must either reject it with a FormTextError or accept a
// model that compiles to a valid stream whose printed text is a fixed point. Then the same text
// goes where the form viewer takes it: read into a form and, when good, hovered and played for a
// moment. Every fault there must be a FormTextError too; anything else escapes as a finding.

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

#include <memory>

#include "FormText.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"

using namespace ui::stream;

namespace {

// What brindlow-view does with a saved file, without its window, in a process context of its own
// so that no input inherits anything from the one before.
void View(std::string_view text) {
  auto owned = std::make_unique<ui::THeadlessPlatform>();
  ui::THeadlessPlatform& platform = *owned;
  ui::TProcessContext process(std::move(owned), "fuzz");
  std::vector<view::TUnboundHandler> unbound;
  {
    view::TNamedForm form;
    try {
      view::ReadFormText(form, text, false, unbound);
    } catch (const FormTextError&) {
      return;
    }
    // A form read anew under a resting pointer, then time passing.
    form.MouseMove({20, 20});
    form.ReevaluateHover();
    for (int i = 0; i < 5; ++i) platform.AdvanceAndTick(0.05);
    form.MouseLeave();
    // And read again in place, as a save does.
    view::ClearForm(form, true);
    try {
      view::ReadFormText(form, text, true, unbound);
    } catch (const FormTextError&) {
      std::abort();  // the text was good a moment ago
    }
  }
  ui::RunPostedCalls();
}

}  // namespace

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
  View(input);
  const FormNode fromStream = BinaryReader::Read(stream);
  if (BinaryWriter::Write(fromStream) != stream) std::abort();

  const std::string text = TextWriter::Write(fromStream);
  const FormNode reread = TextReader::Read(text);
  if (BinaryWriter::Write(reread) != stream) std::abort();
  if (TextWriter::Write(reread) != text) std::abort();
  return 0;
}
