/*
 * Checks that the binary stream and the text of a form description can be turned into each other
 * without loss. The first test starts from bytes, writes them as text, compares that text with the
 * canonical form and compiles it back to the same bytes. The second starts from canonical text and
 * goes through the stream back to the same text. Both directions pass through the model that the
 * readers build and the writers consume, so a detail dropped there, such as the size of an
 * integer, shows up as a difference.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include "StreamBytes.h"
#include "ui/stream/BinaryReader.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/TextReader.h"
#include "ui/stream/TextWriter.h"

namespace ui::stream {
namespace {

using streamtest::OneProperty;
using streamtest::StreamBytes;

// Puts the float tag 5 before the raw bytes of x, for cases that are easier to state as a double
// than as bytes.
std::vector<std::uint8_t> ExtendedValue(const Extended& x) {
  // Sized first: growing a one-byte vector by insert makes GCC 12 warn falsely (-Warray-bounds).
  std::vector<std::uint8_t> value;
  value.reserve(1 + x.RawBytes().size());
  value.push_back(5);
  value.insert(value.end(), x.RawBytes().begin(), x.RawBytes().end());
  return value;
}

struct StreamCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::string text;  // the whole canonical text
};

// The text of the same object that OneProperty builds in binary, TFoo Foo with the single property
// P.
std::string OnePropertyText(const std::string& value) {
  return "TFoo Foo {\n  P = " + value + "\n}\n";
}

// Streams that do not use the smallest tag, floats with no short decimal, and names that are no
// plain words must all come back byte for byte, and the text must say so.
TEST(FormTextRoundTripTest, AnyValidStreamComesBackByteForByteThroughText) {
  // The text must show whatever a plain notation would lose. 5 stored in two bytes becomes
  // int16(5), since a bare 5 would come back in one byte, while 300 needs two bytes anyway and
  // stays bare. A float that no double holds exactly is written as ext(...) with its raw parts.
  // Whole floats keep ".0", or they would be read back as integers, and an identifier such as inf
  // gets backquotes, or it would be read as a float.
  const std::vector<StreamCase> cases = {
      {"int16 holding 5", OneProperty({3, 5, 0}), OnePropertyText("int16(5)")},
      {"int32 holding 0", OneProperty({4, 0, 0, 0, 0}), OnePropertyText("int32(0)")},
      {"int32 holding 300", OneProperty({4, 0x2C, 1, 0, 0}), OnePropertyText("int32(300)")},
      {"int16 holding 300", OneProperty({3, 0x2C, 1}), OnePropertyText("300")},
      {"int32 holding -40000", OneProperty({4, 0xC0, 0x63, 0xFF, 0xFF}), OnePropertyText("-40000")},
      {"extended that is no double", OneProperty({5, 1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}),
       OnePropertyText("ext(0x3FFF, 0x8000000000000001)")},
      {"extended beyond double range", OneProperty({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}),
       OnePropertyText("ext(0x7FFE, 0x8000000000000000)")},
      {"NaN with payload", OneProperty({5, 0x23, 1, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}),
       OnePropertyText("ext(0x7FFF, 0xC000000000000123)")},
      {"negative quiet NaN", OneProperty({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF}),
       OnePropertyText("-nan")},
      {"unnormal", OneProperty({5, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}),
       OnePropertyText("ext(0x3FFF, 0x4000000000000000)")},
      {"pseudo-denormal", OneProperty({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00}),
       OnePropertyText("ext(0x0000, 0x8000000000000000)")},
      {"negative infinity",
       OneProperty(ExtendedValue(Extended::FromDouble(-std::numeric_limits<double>::infinity()))),
       OnePropertyText("-inf")},
      {"double denormal",
       OneProperty(ExtendedValue(Extended::FromDouble(std::numeric_limits<double>::denorm_min()))),
       OnePropertyText("5e-324")},
      {"negative zero", OneProperty(ExtendedValue(Extended::FromDouble(-0.0))),
       OnePropertyText("-0.0")},
      {"large", OneProperty(ExtendedValue(Extended::FromDouble(1e300))), OnePropertyText("1e+300")},
      {"integral float", OneProperty(ExtendedValue(Extended::FromDouble(-640.0))),
       OnePropertyText("-640.0")},
      {"tenth", OneProperty(ExtendedValue(Extended::FromDouble(0.1))), OnePropertyText("0.1")},
      {"string with escapes", OneProperty({6, 5, '"', '\\', 0x0A, 0xE9, '`'}),
       OnePropertyText("\"\\\"\\\\\\x0A\\xE9`\"")},
      {"identifier that is a keyword", OneProperty({7, 3, 'i', 'n', 'f'}),
       OnePropertyText("`inf`")},
      {"empty identifier", OneProperty({7, 0}), OnePropertyText("``")},
      {"identifier starting with a digit", OneProperty({7, 2, '3', 'D'}), OnePropertyText("`3D`")},
      {"identifier with an empty segment", OneProperty({7, 4, 'a', '.', '.', 'b'}),
       OnePropertyText("`a..b`")},
      {"identifier with a backquote", OneProperty({7, 2, '`', '"'}), OnePropertyText("`\\`\"`")},
      {"set of odd names", OneProperty({11, 4, 't', 'r', 'u', 'e', 1, ' ', 1, 'A', 0}),
       OnePropertyText("[`true`, ` `, A]")},
      {"empty set", OneProperty({11, 0}), OnePropertyText("[]")},
      {"empty collection", OneProperty({14, 0}), OnePropertyText("()")},
      {"nested collection", OneProperty({14, 1, 0, 1, 1, 'Q', 14, 1, 1, 'R', 9, 0, 0, 0, 0}),
       "TFoo Foo {\n"
       "  P = (\n"
       "    {}\n"
       "    {\n"
       "      Q = (\n"
       "        {\n"
       "          R = true\n"
       "        }\n"
       "      )\n"
       "    }\n"
       "  )\n"
       "}\n"},
      {"odd object and property names",
       StreamBytes()
           .Signature()
           .Str("T.X")
           .Str("")
           .Str("nan")
           .Raw({2, 1})
           .Str("a b")
           .Raw({8})
           .End()
           .Str("T")
           .Str("true")
           .End()
           .End()
           .Str("\xFF")
           .Str("x")
           .End()
           .End()
           .End()
           .Data(),
       "T.X {\n"
       "  `nan` = 1\n"
       "  `a b` = false\n"
       "\n"
       "  T `true` {}\n"
       "\n"
       "  `\\xFF` x {}\n"
       "}\n"},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both checks are needed: the first would not notice a text that reads back as other bytes,
    // and the second would accept a text that is correct but not canonical. The second reads the
    // text just produced, not the expected one.
    const std::string text = TextWriter::Write(BinaryReader::Read(c.bytes));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(BinaryWriter::Write(TextReader::Read(text)), c.bytes);
  }
}

TEST(FormTextRoundTripTest, CanonicalTextComesBackUnchangedThroughTheStream) {
  // Each line is already in the form the writer chooses: int32(1) names its size because a bare 1
  // would shrink to one byte, 70000 needs four bytes and stays bare, an empty item is {}, and a
  // blank line precedes each child object. It has no comments, because the stream does not keep
  // them and they could not come back.
  const std::string text =
      "TForm1 Form1 {\n"
      "  Caption = \"Brindlow \\\"1\\\"\"\n"
      "  Count = 70000\n"
      "  Small = int32(1)\n"
      "  Ratio = 0.6000000238418579\n"
      "  Exact = ext(0x3FFF, 0x8000000000000001)\n"
      "  Enabled = true\n"
      "  Devices = [Desktop, Web]\n"
      "  Points = (\n"
      "    {\n"
      "      Color = xFF082EE7\n"
      "      Offset = 0.0\n"
      "    }\n"
      "    {}\n"
      "  )\n"
      "\n"
      "  TLayout Layout1 {\n"
      "    Align = Top\n"
      "\n"
      "    TButton Button {}\n"
      "  }\n"
      "\n"
      "  TCircle {\n"
      "    OnMouseEnter = Circle1MouseEnter\n"
      "  }\n"
      "}\n";
  // The text is compiled once and then written again from the bytes alone, so nothing of the first
  // model can help the second.
  const std::vector<std::uint8_t> bytes = BinaryWriter::Write(TextReader::Read(text));
  EXPECT_EQ(TextWriter::Write(BinaryReader::Read(bytes)), text);
}

}  // namespace
}  // namespace ui::stream
