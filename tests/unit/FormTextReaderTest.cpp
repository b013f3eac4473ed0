/*
 * Checks the way from the text of a form description to its binary stream, and the errors raised
 * on that way. Good text goes through TextReader and BinaryWriter, and the bytes are compared with
 * bytes written out by hand. Bad text goes to TextReader alone, which must throw a FormTextError
 * with line, column and an exact detail message. The last test does both around the nesting limit,
 * just inside it and one level beyond. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "StreamBytes.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/FormTextError.h"
#include "ui/stream/TextReader.h"
#include "ui/stream/TextWriter.h"

namespace ui::stream {
namespace {

using streamtest::OneProperty;
using streamtest::StreamBytes;

// A passing case covers two things at once: the tag that the reader chose for a value and the
// layout that the writer gave it.
std::vector<std::uint8_t> Compile(std::string_view text) {
  return BinaryWriter::Write(TextReader::Read(text));
}

// The text is what stands after "P = "; the bytes are just those of the value, which OneProperty
// wraps in the stream of a whole object.
struct TextValueCase {
  const char* text;
  std::vector<std::uint8_t> value;  // tag and payload
};

// A bare integer takes the smallest signed size that holds it: 127 fits tag 2, 128 needs the two
// bytes of tag 3, and 32768 the four bytes of tag 4. The low byte comes first, so 480, which is
// 0x01E0, is stored as E0 01. Writing int8, int16 or int32 fixes the tag whatever the value, as
// int32(0) shows.
TEST(FormTextReaderTest, EncodesEachValueWithTheTagTheTextNames) {
  // A point or an exponent makes a number a float, tag 5: eight bytes of significand, then sign
  // and exponent, low byte first. 112.0 is 1.75 times 2^6, so its exponent word is 0x3FFF + 6 =
  // 0x4005, stored as 05 40. Backquotes force an identifier, so `true` keeps its four letters
  // under tag 7 while a bare true is tag 9 alone. In a collection 1 opens an item, 0 ends its
  // properties and another 0 ends the collection.
  const std::vector<TextValueCase> cases = {
      {"0", {2, 0}},
      {"-128", {2, 0x80}},
      {"127", {2, 0x7F}},
      {"128", {3, 0x80, 0x00}},
      {"-129", {3, 0x7F, 0xFF}},
      {"480", {3, 0xE0, 0x01}},
      {"32768", {4, 0x00, 0x80, 0x00, 0x00}},
      {"-2147483648", {4, 0x00, 0x00, 0x00, 0x80}},
      {"int8(-1)", {2, 0xFF}},
      {"int16(5)", {3, 0x05, 0x00}},
      {"int32(0)", {4, 0, 0, 0, 0}},
      {"0.5", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
      {"112.0", {5, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x05, 0x40}},
      {"-0.0", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {"1e0", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {"2E+1", {5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x03, 0x40}},
      {"inf", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
      {"-inf", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
      {"nan", {5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}},
      {"-nan", {5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF}},
      {"ext(0x3FFF, 0x8000000000000001)", {5, 1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {"ext(0xffff,0x0)", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}},
      {"\"Brindlow\"", {6, 8, 'B', 'r', 'i', 'n', 'd', 'l', 'o', 'w'}},
      {"\"\"", {6, 0}},
      {"\"a\\\"b\\\\\\x00\\xff\"", {6, 6, 'a', '"', 'b', '\\', 0x00, 0xFF}},
      {"claBlue", {7, 7, 'c', 'l', 'a', 'B', 'l', 'u', 'e'}},
      {"xFF082EE7", {7, 9, 'x', 'F', 'F', '0', '8', '2', 'E', 'E', '7'}},
      {"a.b_2", {7, 5, 'a', '.', 'b', '_', '2'}},
      {"`true`", {7, 4, 't', 'r', 'u', 'e'}},
      {"`x y`", {7, 3, 'x', ' ', 'y'}},
      {"``", {7, 0}},
      {"false", {8}},
      {"true", {9}},
      {"[Desktop]", {11, 7, 'D', 'e', 's', 'k', 't', 'o', 'p', 0}},
      {"[ A , `B C` ]", {11, 1, 'A', 3, 'B', ' ', 'C', 0}},
      {"[]", {11, 0}},
      {"()", {14, 0}},
      {"({})", {14, 1, 0, 0}},
      {"( { Color = x1 Offset = 1 } {} )",
       {14,  1,   5,   'C', 'o', 'l', 'o', 'r', 7, 2, 'x', '1', 6,
        'O', 'f', 'f', 's', 'e', 't', 2,   1,   0, 1, 0,   0}},
  };
  for (const TextValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Compile(std::string("TFoo Foo { P = ") + c.text + " }"), OneProperty(c.value));
  }
}

TEST(FormTextReaderTest, ReadsObjectsNamesAndComments) {
  // Covers a comment on its own line and one after a brace, an object without a name, and names
  // that need backquotes because of a space or a leading digit.
  const std::string text =
      "# a comment\n"
      "TForm1 Form1 {   # another\n"
      "  Left = 0\n"
      "  `Odd name` = 1\n"
      "  TLayout {}\n"
      "  `3D` `two words` { Fill.Color = claRed }\n"
      "}\n";
  // Comments and backquotes leave no trace in the stream, a missing object name becomes an empty
  // string, and the dotted Fill.Color stays a single name. Each object closes with two End marks,
  // the first for its properties and the second for its children, so the childless TLayout has
  // both in a row.
  const std::vector<std::uint8_t> expected = StreamBytes()
                                                 .Signature()
                                                 .Str("TForm1")
                                                 .Str("Form1")
                                                 .Str("Left")
                                                 .Raw({2, 0})
                                                 .Str("Odd name")
                                                 .Raw({2, 1})
                                                 .End()
                                                 .Str("TLayout")
                                                 .Str("")
                                                 .End()
                                                 .End()
                                                 .Str("3D")
                                                 .Str("two words")
                                                 .Str("Fill.Color")
                                                 .Raw({7})
                                                 .Str("claRed")
                                                 .End()
                                                 .End()
                                                 .End()
                                                 .Data();
  EXPECT_EQ(Compile(text), expected);
}

// Line and column count from 1, and a tab counts as one column, so a name after a line break and a
// tab is at 2:2. An error at the end of the text lies one past the last character: the 12
// characters of "TForm1 Form1" give column 13.
struct TextErrorCase {
  std::string text;
  int line;
  int column;
  std::string detail;
};

TEST(FormTextReaderTest, ReportsBadTextWithLineColumnAndExpectation) {
  // One byte more than the 255 that a one-byte length can hold.
  const std::string long256(256, 'a');
  // The position is that of the offending piece, not of the value around it: for int8(128) it is
  // column 16, where 128 starts, and for a bad escape it is the backslash. An unterminated string
  // or name is the exception in kind, reported at its opening quote, since the fault has no place
  // of its own.
  const std::vector<TextErrorCase> cases = {
      {"", 1, 1, "expected a class name, found the end of the text"},
      {"TForm1 Form1", 1, 13,
       "expected '{' to open the body of 'TForm1', found the end of the text"},
      {"TForm1 Form1 {\n  Left 0\n}", 2, 8,
       "expected '=', an object name or '{' after 'Left', found '0'"},
      {"TForm1 Form1 {\n  Left =\n}", 3, 1, "expected a value, found '}'"},
      {"TForm1 Form1 {\n  Left = 0\n", 3, 1,
       "expected '}' to close the body of 'TForm1', found the end of the text"},
      {"TForm1 Form1 {}\nTForm1 Form2 {}", 2, 1,
       "expected the end of the text after the object, found 'TForm1'"},
      {"T A {\n  T B {}\n  Left = 0\n}", 3, 3,
       "expected a child object or '}', found the property 'Left'; properties come before child "
       "objects"},
      {"T A { P = 12abc }", 1, 11, "expected a number, found the malformed number '12abc'"},
      {"T A { P = 1. }", 1, 11, "expected a number, found the malformed number '1.'"},
      {"T A { P = 2147483648 }", 1, 11, "expected an integer within 32 bits, found 2147483648"},
      {"T A { P = int8(128) }", 1, 16, "expected an integer that fits an 8-bit integer, found 128"},
      {"T A { P = int16 5 }", 1, 17, "expected '(' after int16, found '5'"},
      {"T A { P = int32(1.5) }", 1, 17, "expected an integer inside int32(...), found '1.5'"},
      {"T A { P = 1e999 }", 1, 11, "expected a float within the range of a double, found 1e999"},
      {"T A { P = 0x10 }", 1, 11, "expected a number, found the malformed number '0x10'"},
      {"T A { P = ext(0x10000, 0x0) }", 1, 15,
       "expected the sign and exponent as 0x and at most 4 hexadecimal digits, found '0x10000'"},
      {"T A { P = ext(0x1 0x0) }", 1, 19,
       "expected ',' after the sign and exponent of ext(...), found '0x0'"},
      {"T A { P = \"abc }", 1, 11, "unterminated string"},
      {"T A { P = \"a\nb\" }", 1, 11, "unterminated string"},
      {"T A { P = \"a\\qb\" }", 1, 13, "expected an escape \\\", \\\\ or \\xHH in a string"},
      {"T A { P = \"a\tb\" }", 1, 13, "unexpected byte 0x09 in a string; write it as \\xHH"},
      {"T A { P = `x }", 1, 11, "unterminated quoted name"},
      {"T A { P = [A B] }", 1, 14, "expected ',' or ']' after a set element, found 'B'"},
      {"T A { P = [A, ``] }", 1, 15, "expected a set element, found an empty name"},
      {"T A { P = [A,] }", 1, 14, "expected a set element, found ']'"},
      {"T A { P = ( { X = 1 } 5 ) }", 1, 23, "expected ')' or '{' in a collection, found '5'"},
      {"T A { P = ( { X } ) }", 1, 17, "expected '=' after the property name 'X', found '}'"},
      {"T A { P = 1 } @", 1, 15, "unexpected '@'"},
      {"T A {\n\t`` = 1 }", 2, 2, "expected a property name, found an empty name"},
      {"`` A {}", 1, 1, "expected a class name, found an empty name"},
      {"T A { `` B {} }", 1, 7, "expected a class name, found an empty name"},
      {"T A { P = \"" + long256 + "\" }", 1, 11,
       "expected a string of at most 255 bytes, found 256"},
      {"T " + long256 + " {}", 1, 3, "expected an object name of at most 255 bytes, found 256"},
  };
  for (const TextErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // The reader runs without the writer, so it has to refuse names and strings that are too
      // long itself.
      TextReader::Read(c.text);
      ADD_FAILURE() << "no error";
    } catch (const FormTextError& error) {
      EXPECT_EQ(error.Detail(), c.detail);
      EXPECT_EQ(error.Line(), c.line);
      EXPECT_EQ(error.Column(), c.column);
      EXPECT_EQ(std::string(error.what()),
                std::to_string(c.line) + ":" + std::to_string(c.column) + ": " + c.detail);
    }
  }
}

TEST(FormTextReaderTest, LimitsNestingLikeTheBinaryReader) {
  // For two levels this gives "T {T {}}", objects without names nested as children.
  auto nestedObjects = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "T {";
    return text + std::string(static_cast<std::size_t>(levels), '}');
  };
  // For two levels this gives "T { P = ({ P = ({})})}", each item holding the next collection.
  auto nestedItems = [](int levels) {
    std::string text = "T {";
    for (int i = 0; i < levels; ++i) text += " P = ({";
    for (int i = 0; i < levels; ++i) text += "})";
    return text + "}";
  };
  // Objects and collection items count towards one limit of 64. The outer object around the items
  // takes one level, so 63 items are the most that fit, and 64 items already fail below.
  EXPECT_NO_THROW(Compile(nestedObjects(64)));
  EXPECT_NO_THROW(Compile(nestedItems(63)));
  for (const std::string& text : {nestedObjects(65), nestedItems(64)}) {
    SCOPED_TRACE(text);
    try {
      TextReader::Read(text);
      ADD_FAILURE() << "no error";
    } catch (const FormTextError& error) {
      EXPECT_EQ(error.Detail(),
                "expected at most 64 nested objects and collection items, found deeper nesting");
    }
  }
}

}  // namespace
}  // namespace ui::stream
