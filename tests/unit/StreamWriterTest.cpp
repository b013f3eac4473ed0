/*
 * Builds form models in memory and checks which ones BinaryWriter refuses, with the StreamError
 * detail and offset it reports. Small helpers make a minimal object, and a table of builder
 * functions turns it into models that break one rule each. A separate test covers
 * FormValue::Integer, which rejects a bad number or kind at construction with
 * std::invalid_argument, before a writer is involved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "ui/stream/BinaryWriter.h"
#include "ui/stream/StreamError.h"

namespace ui::stream {
namespace {

FormNode Object(std::string className, std::string name = "A") {
  FormNode node;
  node.className = std::move(className);
  node.name = std::move(name);
  return node;
}

// The names "T" and "A" take two bytes each after the four-byte signature, so the property name
// would start at offset 8 and its value at 10 when the property is named P.
FormNode WithProperty(std::string propertyName, FormValue value) {
  FormNode node = Object("T");
  node.properties.push_back({std::move(propertyName), std::move(value), 0});
  return node;
}

struct BadModelCase {
  const char* name;
  std::function<FormNode()> build;
  std::size_t offset;
  std::string detail;
};

// A model built by hand may have no stream at all; the writer must refuse rather than emit bytes
// that read back differently (an empty name would read as an end marker, a long one would wrap).
TEST(StreamWriterTest, RefusesModelsThatHaveNoStream) {
  // Offsets are positions in the output where the refused field would have begun. In the set case
  // the tag is at 10 and "A" takes 11 and 12, so the empty element is reported at 13.
  const std::vector<BadModelCase> cases = {
      {"empty class name", [] { return Object(""); }, 4, "cannot write an empty class name"},
      {"empty child class name",
       [] {
         FormNode root = Object("T");
         root.children.push_back(Object(""));
         return root;
       },
       9, "cannot write an empty class name"},
      {"empty property name", [] { return WithProperty("", FormValue::Integer(1)); }, 8,
       "cannot write an empty property name"},
      {"empty set element",
       [] {
         return WithProperty("P", FormValue::Set({"A", ""}));
       },
       13, "cannot write an empty set element"},
      {"long object name", [] { return Object("T", std::string(256, 'n')); }, 6,
       "cannot write object name of 256 bytes; the limit is 255"},
      {"long string", [] { return WithProperty("P", FormValue::String(std::string(300, 's'))); },
       11, "cannot write string of 300 bytes; the limit is 255"},
      {"too deep",
       [] {
         // Built from the inside out: 64 wraps around the first object make 65 levels. Each takes
         // five bytes before its child, so the object that goes too deep would start at 4 + 64 * 5
         // = 324.
         FormNode node = Object("T");
         for (int i = 0; i < 64; ++i) {
           FormNode parent = Object("T");
           parent.children.push_back(std::move(node));
           node = std::move(parent);
         }
         return node;
       },
       4 + 64 * 5, "cannot write more than 64 nested objects and collection items"},
  };
  for (const BadModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      BinaryWriter::Write(c.build());
      ADD_FAILURE() << "no error";
    } catch (const StreamError& error) {
      EXPECT_EQ(error.Detail(), c.detail);
      EXPECT_EQ(error.Offset(), c.offset);
    }
  }
}

TEST(StreamWriterTest, IntegerValuesMustFitTheirTag) {
  EXPECT_THROW(FormValue::Integer(128, ValueKind::Int8), std::invalid_argument);
  EXPECT_THROW(FormValue::Integer(-32769, ValueKind::Int16), std::invalid_argument);
  // The number would fit, but String is not an integer kind.
  EXPECT_THROW(FormValue::Integer(1, ValueKind::String), std::invalid_argument);
  // Without an explicit kind the narrowest one that holds the number is chosen; 32768 is one past
  // the int16 maximum and so becomes Int32.
  EXPECT_EQ(FormValue::Integer(127).Kind(), ValueKind::Int8);
  EXPECT_EQ(FormValue::Integer(-32768).Kind(), ValueKind::Int16);
  EXPECT_EQ(FormValue::Integer(32768).Kind(), ValueKind::Int32);
}

}  // namespace
}  // namespace ui::stream
