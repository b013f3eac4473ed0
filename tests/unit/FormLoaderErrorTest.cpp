// Bad form descriptions: every fault is reported with the byte offset and what was expected, and
// through the real start-up path it becomes an error box and exit code 1.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Program.h"
#include "ui/base/Resources.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/StreamError.h"
#include "ui/stream/TextReader.h"

namespace {

using testing_support::ProcessTest;
using namespace ui;

// Goes from text to nodes to the binary stream without consulting the class tables, so a form with
// an unknown class or property compiles and its fault first shows when the bytes are loaded.
std::vector<std::uint8_t> Compile(std::string_view text) {
  return stream::BinaryWriter::Write(stream::TextReader::Read(text));
}

class FormLoaderErrorTest : public ProcessTest {};

// Loads each faulty form from its binary stream and looks for a piece of the message, the offset
// within the stream, and that same offset in the message. Offsets count bytes of the compiled
// stream, not characters of the text.
TEST_F(FormLoaderErrorTest, ModelFaultsNameWhatWasExpected) {
  struct Case {
    const char* text;
    // Searched for within the exception's text, so a row may give just the part that matters.
    const char* message;
  } cases[] = {
      {"TForm2 Form1 {}", "expected an object of class \"TForm1\", found \"TForm2\""},
      {"TForm1 Form1 { TWidget W1 {} }", "unknown class \"TWidget\""},
      {"TForm1 Form1 { Caption = \"x\" Colour = 3 }", "unknown property \"Colour\""},
      {"TForm1 Form1 { Padding.Middle = 3.0 }", "unknown property \"Padding.Middle\""},
      {"TForm1 Form1 { TLayout Layout1 { Align = Middle } }",
       "unknown value \"Middle\" of TAlignLayout"},
      {"TForm1 Form1 { TCircle Circle1 { Fill.Color = claMauve } }",
       "expected a colour name or x and eight hexadecimal digits, found \"claMauve\""},
      {"TForm1 Form1 { TCircle Circle1 { Fill.Color = xFF00FF } }",
       "expected a colour name or x and eight hexadecimal digits, found \"xFF00FF\""},
      {"TForm1 Form1 { TCircle Circle1 { OnMouseEnter = Circle9MouseEnter } }",
       "unknown handler \"Circle9MouseEnter\""},
      {"TForm1 Form1 { ClientWidth = \"wide\" }", "expected"},
      {"TForm1 Form1 { TCircle Circle1 { Position.X = \"left\" } }", "expected"},
      {"TForm1 Form1 { TCircle Circle1 { Fill = Solid } }", "is an object and takes no value"},
      {"TForm1 Form1 { TCircle Circle1 { IsMouseOver = true } }", "is read-only"},
      {"TForm1 Form1 { TRectangle Circle1 {} }", "does not fit the reference"},
      // Named by the enumerations, but nothing could paint them.
      {"TForm1 Form1 { TCircle Circle1 { Fill.Kind = Bitmap } }",
       "value \"Bitmap\" of TBrushKind is not supported: no property holds the bitmap"},
      {"TForm1 Form1 { TCircle Circle1 { Stroke.Kind = Resource } }",
       "value \"Resource\" of TBrushKind is not supported"},
      {"TForm1 Form1 { TCircle Circle1 { Stroke.Dash = Custom } }",
       "value \"Custom\" of TStrokeDash is not supported: no property holds the lengths"},
      {"TForm1 Form1 { FormFactor.Devices = [Desktop, Watch] }",
       "unknown element \"Watch\" of TDeviceKind"},
      // Refused by the property's setter, which knows nothing of the stream.
      {"TForm1 Form1 { TRectangle Rectangle1 { TFloatAnimation A1 {"
       " Trigger = \"IsMouseOver=true;IsMouseOver=false\" } } }",
       "property \"Trigger\": Trigger \"IsMouseOver=true;IsMouseOver=false\": duplicate property "
       "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Compiled outside the try block: an error thrown this early would not count as the loader's.
    const std::vector<std::uint8_t> bytes = Compile(c.text);
    // A new form for each row, since a load that fails midway may already have set properties or
    // added children.
    TForm1 form;
    try {
      stream::LoadComponent(form, bytes);
      ADD_FAILURE() << "no error";
    } catch (const stream::StreamError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // A fault in these rows lies past the start of the stream, so an offset of 0 would mean that
      // the position got lost; one at or past the end would point at no byte.
      EXPECT_GT(e.Offset(), 0u);
      EXPECT_LT(e.Offset(), bytes.size());
      EXPECT_NE(std::string(e.what()).find("offset " + std::to_string(e.Offset())),
                std::string::npos);
    }
  }
}

// Takes one fault apart byte by byte: the offset has to lead to the value Middle, not to the
// property name Align before it.
TEST_F(FormLoaderErrorTest, TheOffsetPointsAtTheFaultyValue) {
  const std::vector<std::uint8_t> bytes =
      Compile("TForm1 Form1 { TLayout Layout1 { Align = Middle } }");
  TForm1 form;
  try {
    stream::LoadComponent(form, bytes);
    FAIL() << "no error";
  } catch (const stream::StreamError& e) {
    // The identifier's tag, followed by its length and text.
    ASSERT_LT(e.Offset() + 2, bytes.size());
    EXPECT_EQ(bytes[e.Offset()], 7);
    // The length of "Middle", six bytes, so the text runs from two bytes after the offset up to,
    // but not including, the eighth.
    EXPECT_EQ(bytes[e.Offset() + 1], 6);
    EXPECT_EQ(std::string(bytes.begin() + e.Offset() + 2, bytes.begin() + e.Offset() + 8),
              "Middle");
  }
}

// Cuts the real description at each possible length, from nothing at all to one byte short of
// complete. Each cut must raise StreamError; another type of exception, or a load that succeeds,
// fails with the length printed.
TEST_F(FormLoaderErrorTest, EveryTruncatedPrefixOfTheRealDescriptionFailsCleanly) {
  const auto full = FindResource("TFORM1");
  // Keeps the loop from passing without doing anything should the resource be missing or nearly
  // empty.
  ASSERT_GT(full.size(), 100u);
  for (std::size_t n = 0; n < full.size(); ++n) {
    TForm1 form;
    EXPECT_THROW(stream::LoadComponent(form, full.first(n)), stream::StreamError) << n;
  }
}

// Runs the program's own entry function on a damaged description and follows the loader's error
// outward: to standard error, to a message box and to the exit code.
TEST(StartUpFailureTest, CorruptEmbeddedDescriptionGivesAnErrorBoxAndExitCodeOne) {
  testing_support::TFreshProcess process;
  const std::span<const std::uint8_t> embedded = FindResource("TFORM1");
  // A copy, because the embedded bytes are a read-only view.
  std::vector<std::uint8_t> corrupt(embedded.begin(), embedded.end());
  corrupt[corrupt.size() / 2] = 0xEE;  // lands in the middle of the tree
  // The changed byte alone might fall inside a string or a number and still load. Cutting the end
  // off as well leaves a stream that cannot be complete.
  corrupt.resize(corrupt.size() - 7);
  // Has to happen before the run, which looks the description up by this name.
  RegisterResource("TFORM1", corrupt);
  // Taken before the run and read after it, when the program has already ended.
  auto boxes = process.Headless().SharedMessages();
  // Capturing starts just before the run and stops right after it, so the text holds what the
  // program wrote and no output of the checks below.
  testing::internal::CaptureStderr();
  const int code = process.Run(Brindlow);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("component stream: offset"), std::string::npos) << err;
  ASSERT_EQ(boxes->size(), 1u);
  EXPECT_EQ((*boxes)[0].kind, TMessageKind::Error);
  EXPECT_EQ((*boxes)[0].title, "Brindlow");
  EXPECT_NE((*boxes)[0].text.find("component stream: offset"), std::string::npos);
  // The failed start must not leave the global pointing at a form that was never finished.
  EXPECT_EQ(Form1, nullptr);
}

}  // namespace
