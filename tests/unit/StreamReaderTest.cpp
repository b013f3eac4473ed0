/*
 * Feeds hand-built byte streams to BinaryReader and checks the resulting model, or the StreamError
 * with its exact text and offset. Most tests are tables: a loop builds or takes the bytes of a
 * case, reads them and compares the outcome. Streams that are accepted also go back through
 * BinaryWriter in the round-trip tests, which must yield the same bytes, so reader and writer are
 * held to one format. Value tests wrap their bytes in a single-property object, which puts the
 * value's tag at a fixed offset that the expected positions build on.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

#include "StreamBytes.h"
#include "ui/stream/BinaryReader.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/StreamError.h"

namespace ui::stream {
namespace {

using streamtest::kOnePropertyValueOffset;
using streamtest::OneProperty;
using streamtest::StreamBytes;

// One value to decode: its bytes are wrapped by OneProperty, then the kind is compared and the
// check callback looks at the content through the accessor for that kind.
struct ValueCase {
  const char* name;
  std::vector<std::uint8_t> value;  // tag and payload
  ValueKind kind;
  std::function<void(const FormValue&)> check;
};

TEST(StreamReaderTest, ReadsEveryValueKindAndWritesItBackUnchanged) {
  // Numbers are little-endian: 0xE0 0x01 is 0x01E0, or 480. An extended has eight significand
  // bytes, then sign and exponent with a bias of 16383. For -640 the last two bytes give 0xC008:
  // the sign bit plus 0x4008, which is 16392 and so an exponent of 9. The significand's top byte
  // 0xA0 means 1.25, and 1.25 * 512 = 640.
  const std::vector<ValueCase> cases = {
      {"int8 -5",
       {2, 0xFB},
       ValueKind::Int8,
       [](const FormValue& v) { EXPECT_EQ(v.AsInteger(), -5); }},
      {"int16 480",
       {3, 0xE0, 0x01},
       ValueKind::Int16,
       [](const FormValue& v) { EXPECT_EQ(v.AsInteger(), 480); }},
      {"int16 holding a small value keeps its tag",
       {3, 0x05, 0x00},
       ValueKind::Int16,
       [](const FormValue& v) { EXPECT_EQ(v.AsInteger(), 5); }},
      {"int16 -2",
       {3, 0xFE, 0xFF},
       ValueKind::Int16,
       [](const FormValue& v) { EXPECT_EQ(v.AsInteger(), -2); }},
      {"int32 -70000",
       {4, 0x90, 0xEE, 0xFE, 0xFF},
       ValueKind::Int32,
       [](const FormValue& v) { EXPECT_EQ(v.AsInteger(), -70000); }},
      {"int32 min",
       {4, 0x00, 0x00, 0x00, 0x80},
       ValueKind::Int32,
       [](const FormValue& v) { EXPECT_EQ(v.AsInteger(), INT32_MIN); }},
      {"extended 0.5",
       {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F},
       ValueKind::Extended,
       [](const FormValue& v) { EXPECT_EQ(v.AsFloat(), 0.5f); }},
      {"extended -640",
       {5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x08, 0xC0},
       ValueKind::Extended,
       [](const FormValue& v) { EXPECT_EQ(v.AsDouble(), -640.0); }},
      {"string",
       {6, 8, 'B', 'r', 'i', 'n', 'd', 'l', 'o', 'w'},
       ValueKind::String,
       [](const FormValue& v) { EXPECT_EQ(v.AsString(), "Brindlow"); }},
      {"empty string",
       {6, 0},
       ValueKind::String,
       [](const FormValue& v) { EXPECT_EQ(v.AsString(), ""); }},
      {"string with 8-bit characters",
       {6, 3, 0x00, 0xFF, '"'},
       ValueKind::String,
       [](const FormValue& v) { EXPECT_EQ(v.AsString(), std::string("\0\xFF\"", 3)); }},
      {"identifier",
       {7, 7, 'c', 'l', 'a', 'B', 'l', 'u', 'e'},
       ValueKind::Ident,
       [](const FormValue& v) { EXPECT_EQ(v.AsIdent(), "claBlue"); }},
      {"false", {8}, ValueKind::False, [](const FormValue& v) { EXPECT_FALSE(v.AsBool()); }},
      {"true", {9}, ValueKind::True, [](const FormValue& v) { EXPECT_TRUE(v.AsBool()); }},
      {"set",
       {11, 7, 'D', 'e', 's', 'k', 't', 'o', 'p', 3, 'W', 'e', 'b', 0},
       ValueKind::Set,
       [](const FormValue& v) {
         // The zero byte that closes the set is an end marker and must not turn up as a third,
         // empty element.
         EXPECT_EQ(v.AsSet(), (std::vector<std::string>{"Desktop", "Web"}));
       }},
      {"empty set",
       {11, 0},
       ValueKind::Set,
       [](const FormValue& v) { EXPECT_TRUE(v.AsSet().empty()); }},
      {"collection",
       {14,  1,   5,   'C', 'o', 'l', 'o', 'r', 7, 2, 'x', '1', 6,
        'O', 'f', 'f', 's', 'e', 't', 2,   1,   0, 1, 0,   0},
       ValueKind::Collection,
       [](const FormValue& v) {
         // Positions count from the collection's tag at +0. The first item's tag is at +1, the
         // Color name takes +2 to +7 and its value +8 to +11, the Offset name +12 to +18, so its
         // value tag is at +19. After that value an end marker at +21 closes the item, and the
         // second item, which has no properties, starts at +22.
         ASSERT_EQ(v.Items().size(), 2u);
         const FormItem& first = v.Items()[0];
         ASSERT_EQ(first.properties.size(), 2u);
         EXPECT_EQ(first.properties[0].name, "Color");
         EXPECT_EQ(first.properties[0].value.AsIdent(), "x1");
         EXPECT_EQ(first.FindProperty("Offset")->value.AsInteger(), 1);
         EXPECT_EQ(first.offset, kOnePropertyValueOffset + 1);
         EXPECT_EQ(first.properties[1].value.Offset(), kOnePropertyValueOffset + 19);
         EXPECT_TRUE(v.Items()[1].properties.empty());
         EXPECT_EQ(v.Items()[1].offset, kOnePropertyValueOffset + 22);
       }},
      {"empty collection",
       {14, 0},
       ValueKind::Collection,
       [](const FormValue& v) { EXPECT_TRUE(v.Items().empty()); }},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = OneProperty(c.value);
    const FormNode node = BinaryReader::Read(bytes);
    // Fatal, since the next line indexes the first property.
    ASSERT_EQ(node.properties.size(), 1u);
    const FormValue& value = node.properties[0].value;
    EXPECT_EQ(value.Kind(), c.kind);
    EXPECT_EQ(value.Offset(), kOnePropertyValueOffset);
    c.check(value);
    // The writer has to keep the stored tag and not choose the narrowest one: the int16 case
    // holding 5 would otherwise come back as an int8, one byte shorter.
    EXPECT_EQ(BinaryWriter::Write(node), bytes);
  }
}

TEST(StreamReaderTest, ReadsTheTreeInStoredOrderWithOffsets) {
  // A string takes one length byte plus its characters. The signature fills 0 to 3, "TForm1"
  // starts at 4 and "Form1" at 11, so the first property is at 17. "Left" with its value takes 7
  // bytes, which puts "Caption" at 24 and its value at 32.
  StreamBytes b;
  b.Signature().Str("TForm1").Str("Form1");
  b.Str("Left").Raw({2, 0}).Str("Caption").Raw({6, 1, 'B'}).End();
  // Later positions are taken from the builder before the object is appended, so they stay right
  // if earlier content changes.
  const std::size_t layoutAt = b.Size();
  b.Str("TLayout").Str("Layout1").End();
  const std::size_t buttonAt = b.Size();
  // The first End closes the properties and the second closes the child list. An empty name is
  // allowed for an object, unlike an empty class name.
  b.Str("TButton").Str("").Str("Text").Raw({6, 0}).End().End();  // unnamed
  b.End();                                                       // Layout1's children
  const std::size_t circleAt = b.Size();
  b.Str("TCircle").Str("Circle1").End().End();
  b.End();  // Form1's children

  const FormNode form = BinaryReader::Read(b.Data());
  EXPECT_EQ(form.className, "TForm1");
  EXPECT_EQ(form.name, "Form1");
  EXPECT_EQ(form.offset, 4u);
  ASSERT_EQ(form.properties.size(), 2u);
  EXPECT_EQ(form.properties[0].name, "Left");
  EXPECT_EQ(form.properties[0].offset, 17u);
  EXPECT_EQ(form.properties[1].name, "Caption");
  EXPECT_EQ(form.properties[1].offset, 24u);
  EXPECT_EQ(form.properties[1].value.Offset(), 32u);
  ASSERT_EQ(form.children.size(), 2u);
  const FormNode* layout = form.FindChild("Layout1");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->offset, layoutAt);
  ASSERT_EQ(layout->children.size(), 1u);
  EXPECT_EQ(layout->children[0].className, "TButton");
  EXPECT_EQ(layout->children[0].name, "");
  EXPECT_EQ(layout->children[0].offset, buttonAt);
  EXPECT_EQ(form.children[1].name, "Circle1");
  EXPECT_EQ(form.children[1].offset, circleAt);
  EXPECT_EQ(form.FindProperty("Caption")->value.AsString(), "B");
  // Lookup is case-sensitive, and a missing name yields a null pointer, not an error.
  EXPECT_EQ(form.FindProperty("caption"), nullptr);
  EXPECT_EQ(BinaryWriter::Write(form), b.Data());
}

// A stream that must be refused, with the offset and the detail text the error has to carry. The
// offset is where the faulty field starts, not where reading stopped.
struct CorruptCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::size_t offset;
  std::string detail;
};

// `levels` objects, each the only child of the one before.
std::vector<std::uint8_t> NestedObjects(int levels) {
  StreamBytes b;
  b.Signature();
  // Four bytes per level: two for "T", one for the empty name and one that ends the properties.
  // The child lists stay open, so each new object lands inside the one before.
  for (int i = 0; i < levels; ++i) b.Str("T").Str("").End();
  for (int i = 0; i < levels; ++i) b.End();
  return b.Data();
}

// One object whose property P holds a collection with one item holding P again, `levels` deep.
std::vector<std::uint8_t> NestedItems(int levels) {
  StreamBytes b;
  b.Signature().Str("T").Str("");
  // Also four bytes per level: two for the name P, then the collection tag and the item tag.
  for (int i = 0; i < levels; ++i) b.Str("P").Raw({14, 1});
  b.End();
  // The End above closes the innermost item. For each level, one End closes the collection and the
  // next closes the properties of whatever holds it, an outer item or the object itself. The last
  // End closes the object's child list.
  for (int i = 0; i < levels; ++i) b.End().End();
  b.End();
  return b.Data();
}

TEST(StreamReaderTest, RejectsCorruptStreamsNamingOffsetAndExpectation) {
  const std::size_t v = kOnePropertyValueOffset;
  const std::vector<std::uint8_t> valid = OneProperty({2, 0});
  std::vector<std::uint8_t> trailing = valid;
  trailing.push_back(0);
  // Four signature bytes and 64 objects of four bytes each, which gives 260.
  const std::size_t deepObject = 4 + 4 * 64;        // where the 65th object starts
  // The signature takes 4 bytes and the object's two names 3, then come 63 full levels. In the
  // 64th, two name bytes and the collection tag precede the item tag, which gives 262. The object
  // itself counts as one level, so the 64th item is the 65th.
  const std::size_t deepItem = 4 + 3 + 4 * 63 + 3;  // the item tag of the 64th item level

  // OneProperty appends two end markers, and they count as remaining bytes: a string claiming 200
  // bytes with one character present finds 3. Cases that need the stream to stop inside or right
  // after a value therefore build it with StreamBytes and add no End.
  const std::vector<CorruptCase> cases = {
      {"empty", {}, 0, "expected the signature \"TPF0\", found the end of the stream"},
      {"short signature",
       {'T', 'P'},
       0,
       "expected the signature \"TPF0\", found the end of the stream"},
      {"wrong signature", StreamBytes().Raw({'T', 'P', 'F', '1'}).Str("T").Data(), 0,
       "expected the signature \"TPF0\", found 0x54 0x50 0x46 0x31"},
      {"no object", StreamBytes().Signature().Data(), 4,
       "expected a class name, found the end of the stream"},
      {"empty class name", StreamBytes().Signature().End().End().End().Data(), 4,
       "expected a class name, found an empty string"},
      {"class name past the end", StreamBytes().Signature().Raw({10, 'T', 'F'}).Data(), 4,
       "expected a class name of 10 bytes, found only 2 before the end of the stream"},
      {"no properties end", StreamBytes().Signature().Str("T").Str("A").Data(), 8,
       "expected a property name or the end of the properties, found the end of the stream"},
      {"no children end", StreamBytes().Signature().Str("T").Str("A").End().Data(), 9,
       "expected a child object or the end of the children, found the end of the stream"},
      {"unknown tag", OneProperty({0x63}), v, "expected a value tag, found 0x63"},
      {"zero tag", OneProperty({0x00}), v, "expected a value tag, found 0x00"},
      {"list tag is no value", OneProperty({0x01}), v, "expected a value tag, found 0x01"},
      {"missing value", StreamBytes().Signature().Str("TFoo").Str("Foo").Str("P").Data(), v,
       "expected a value tag, found the end of the stream"},
      {"truncated int8", StreamBytes().Signature().Str("TFoo").Str("Foo").Str("P").Raw({2}).Data(),
       v + 1, "expected an 8-bit integer, found the end of the stream"},
      {"truncated int16",
       StreamBytes().Signature().Str("TFoo").Str("Foo").Str("P").Raw({3, 1}).Data(), v + 1,
       "expected a 16-bit integer, found the end of the stream"},
      {"truncated int32",
       StreamBytes().Signature().Str("TFoo").Str("Foo").Str("P").Raw({4, 1, 2, 3}).Data(), v + 1,
       "expected a 32-bit integer, found the end of the stream"},
      {"truncated extended",
       StreamBytes()
           .Signature()
           .Str("TFoo")
           .Str("Foo")
           .Str("P")
           .Raw({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF})
           .Data(),
       v + 1, "expected an extended float of 10 bytes, found the end of the stream"},
      {"string past the end", OneProperty({6, 200, 'a'}), v + 1,
       "expected a string of 200 bytes, found only 3 before the end of the stream"},
      {"identifier past the end", OneProperty({7, 5}), v + 1,
       "expected an identifier of 5 bytes, found only 2 before the end of the stream"},
      {"set without end",
       StreamBytes().Signature().Str("TFoo").Str("Foo").Str("P").Raw({11, 1, 'A'}).Data(), v + 3,
       "expected a set element or the end of the set, found the end of the stream"},
      {"item without tag 1", OneProperty({14, 2, 0}), v + 1,
       "expected a collection item (tag 0x01) or the end of the collection (0x00), found 0x02"},
      {"second item without tag 1", OneProperty({14, 1, 0, 7, 0}), v + 3,
       "expected a collection item (tag 0x01) or the end of the collection (0x00), found 0x07"},
      {"item without end",
       StreamBytes().Signature().Str("TFoo").Str("Foo").Str("P").Raw({14, 1}).Data(), v + 2,
       "expected a property name or the end of the properties, found the end of the stream"},
      {"trailing garbage", trailing, valid.size(), "expected the end of the stream, found 0x00"},
      {"objects nested too deep", NestedObjects(65), deepObject,
       "expected at most 64 nested objects and collection items, found deeper nesting"},
      {"items nested too deep", NestedItems(64), deepItem,
       "expected at most 64 nested objects and collection items, found deeper nesting"},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      BinaryReader::Read(c.bytes);
      // Reached when the reader accepts the stream; without it such a case would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const StreamError& error) {
      EXPECT_EQ(error.Detail(), c.detail);
      EXPECT_EQ(error.Offset(), c.offset);
      // The full message is the detail behind a fixed prefix and the offset, so callers can show
      // what() alone.
      EXPECT_EQ(std::string(error.what()),
                "component stream: offset " + std::to_string(c.offset) + ": " + c.detail);
    }
  }
}

TEST(StreamReaderTest, AcceptsNestingUpToTheLimit) {
  // One object fewer than the rejected case: exactly 64 levels must still be read and written.
  EXPECT_EQ(BinaryWriter::Write(BinaryReader::Read(NestedObjects(64))), NestedObjects(64));
  // 63 items plus the object that holds them also make 64 levels.
  EXPECT_EQ(BinaryWriter::Write(BinaryReader::Read(NestedItems(63))), NestedItems(63));
}

// A well-formed value read through the wrong accessor. Decoding succeeds, and the error has to
// come from the access callback.
struct MismatchCase {
  const char* name;
  std::vector<std::uint8_t> value;
  std::function<void(const FormValue&)> access;
  std::string detail;
};

TEST(StreamReaderTest, AccessorsReportKindMismatchAtTheValueOffset) {
  const std::vector<MismatchCase> cases = {
      {"float from identifier",
       {7, 1, 'x'},
       [](const FormValue& v) { v.AsFloat(); },
       "expected a float, found an identifier"},
      {"double from string",
       {6, 0},
       [](const FormValue& v) { v.AsDouble(); },
       "expected a float, found a string"},
      {"integer from extended",
       {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},
       [](const FormValue& v) { v.AsInteger(); },
       "expected an integer, found an extended float"},
      {"identifier from string",
       {6, 1, 'a'},
       [](const FormValue& v) { v.AsIdent(); },
       "expected an identifier, found a string"},
      {"string from identifier",
       {7, 1, 'a'},
       [](const FormValue& v) { v.AsString(); },
       "expected a string, found an identifier"},
      {"Boolean from integer",
       {2, 1},
       [](const FormValue& v) { v.AsBool(); },
       "expected a Boolean, found an 8-bit integer"},
      {"set from collection",
       {14, 0},
       [](const FormValue& v) { v.AsSet(); },
       "expected a set, found a collection"},
      {"collection from set",
       {11, 0},
       [](const FormValue& v) { v.Items(); },
       "expected a collection, found a set"},
      {"extended from integer",
       {3, 0, 1},
       [](const FormValue& v) { v.AsExtended(); },
       "expected an extended float, found a 16-bit integer"},
  };
  // The stream is read outside the try block, so a StreamError from the reader itself cannot pass
  // for the expected mismatch.
  for (const MismatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FormNode node = BinaryReader::Read(OneProperty(c.value));
    try {
      c.access(node.properties[0].value);
      ADD_FAILURE() << "no error";
    } catch (const StreamError& error) {
      EXPECT_EQ(error.Detail(), c.detail);
      // The value remembers where its tag stood, so a mismatch found long after reading still
      // points into the stream.
      EXPECT_EQ(error.Offset(), kOnePropertyValueOffset);
    }
  }
}

// AsFloat and AsDouble accept integer tags, whereas AsExtended refuses them and AsInteger refuses
// an extended. The bytes here form 0x01000001, or 16777217, which a double holds exactly.
TEST(StreamReaderTest, IntegersServeWhereAFloatIsExpected) {
  const FormNode node = BinaryReader::Read(OneProperty({4, 0x01, 0x00, 0x00, 0x01}));
  EXPECT_EQ(node.properties[0].value.AsFloat(), 16777216.0f);
  EXPECT_EQ(node.properties[0].value.AsDouble(), 16777217.0);
  // 2^24 + 1 has no float; the conversion rounds to nearest even.
}

}  // namespace
}  // namespace ui::stream
