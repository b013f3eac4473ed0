/*
 * Turns a binary component stream into a FormNode tree by recursive descent. ReadRoot checks the
 * signature, reads the root object and its nested parts, then insists that nothing follows. The
 * methods share one ByteReader, which holds the position and the first error. After a failure its
 * reads give empty results and its end tests give true, so the loops stop by themselves and the
 * methods need few checks. Only ReadRoot turns the recorded error into a StreamError; the partial
 * tree is dropped then.
 */
#include "ui/stream/BinaryReader.h"

#include <algorithm>

#include "ui/stream/ByteReader.h"
#include "ui/stream/StreamError.h"

namespace ui::stream {
namespace {

class StreamParser {
 public:
  explicit StreamParser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  FormNode ReadRoot() {
    ReadSignature();
    FormNode root = ReadObject(1);
    if (!in_.Failed() && !in_.AtEnd()) {
      // Taken before ReadByte moves on, so the error points at the surplus byte itself.
      const std::size_t at = in_.Offset();
      in_.Fail(at, "expected the end of the stream, found " + HexByte(in_.ReadByte("")));
    }
    if (in_.Failed()) throw StreamError(in_.ErrorOffset(), in_.ErrorDetail());
    return root;
  }

 private:
  void ReadSignature() {
    std::array<std::uint8_t, kSignature.size()> signature{};
    in_.ReadBytes(signature, "the signature \"TPF0\"");
    // A stream that is too short has already failed in ReadBytes. Otherwise all four bytes are
    // listed: for "TPF1" the message ends in 0x54 0x50 0x46 0x31.
    if (!in_.Failed() && signature != kSignature) {
      std::string found;
      for (std::uint8_t b : signature) {
        if (!found.empty()) found += ' ';
        found += HexByte(b);
      }
      in_.Fail(0, "expected the signature \"TPF0\", found " + found);
    }
  }

  // Limits the recursion. The root has depth 1, and depth kMaxNestingDepth itself is still
  // accepted.
  bool CheckDepth(int depth, std::size_t offset) {
    if (depth <= kMaxNestingDepth) return true;
    in_.Fail(offset, "expected at most " + std::to_string(kMaxNestingDepth) +
                         " nested objects and collection items, found deeper nesting");
    return false;
  }

  FormNode ReadObject(int depth) {
    FormNode node;
    node.offset = in_.Offset();
    // The recorded failure makes the caller's next end test true, so returning a half-filled node
    // ends the parse.
    if (!CheckDepth(depth, node.offset)) return node;
    node.className = in_.ReadShortString("a class name");
    if (!in_.Failed() && node.className.empty()) {
      in_.Fail(node.offset, "expected a class name, found an empty string");
    }
    // Unlike the class name, the object name may be empty.
    node.name = in_.ReadShortString("an object name");
    ReadProperties(node.properties, depth);
    // A child starts with the length of its class name, which must not be zero, so a zero byte can
    // only mean the end of the children.
    while (!in_.ReadEndMarker("a child object or the end of the children")) {
      node.children.push_back(ReadObject(depth + 1));
    }
    return node;
  }

  // Up to and including the zero byte that ends them; `depth` is that of their owner.
  void ReadProperties(std::vector<FormProperty>& properties, int depth) {
    while (!in_.ReadEndMarker("a property name or the end of the properties")) {
      FormProperty property;
      property.offset = in_.Offset();
      property.name = in_.ReadShortString("a property name");
      property.value = ReadValue(depth);
      properties.push_back(std::move(property));
    }
  }

  FormValue ReadValue(int depth) {
    const std::size_t start = in_.Offset();
    const std::uint8_t tag = in_.ReadByte("a value tag");
    FormValue value;
    switch (static_cast<ValueKind>(tag)) {
      case ValueKind::Int8:
        // The cast restores the sign: 0xFF becomes -1. The kind is kept with the number because 5
        // may be stored in any of the three widths, and the writer has to repeat the one used.
        value = FormValue::Integer(static_cast<std::int8_t>(in_.ReadByte("an 8-bit integer")),
                                   ValueKind::Int8);
        break;
      case ValueKind::Int16:
        value = FormValue::Integer(in_.ReadInt16("a 16-bit integer"), ValueKind::Int16);
        break;
      case ValueKind::Int32:
        value = FormValue::Integer(in_.ReadInt32("a 32-bit integer"), ValueKind::Int32);
        break;
      case ValueKind::Extended: {
        // The ten bytes are kept as they are; converting to double here could lose bits and change
        // the stream when it is written again.
        Extended::Bytes bytes{};
        in_.ReadBytes(bytes, "an extended float of 10 bytes");
        value = FormValue::Float(Extended(bytes));
        break;
      }
      case ValueKind::String:
        value = FormValue::String(in_.ReadShortString("a string"));
        break;
      case ValueKind::Ident:
        value = FormValue::Ident(in_.ReadShortString("an identifier"));
        break;
      case ValueKind::False:
        value = FormValue::Bool(false);
        break;
      case ValueKind::True:
        value = FormValue::Bool(true);
        break;
      case ValueKind::Set:
        value = FormValue::Set(ReadSet());
        break;
      case ValueKind::Collection:
        value = FormValue::Collection(ReadCollection(depth));
        break;
      default:
        // If the tag itself could not be read, that earlier error stays, since Fail keeps the
        // first.
        in_.Fail(start, "expected a value tag, found " + HexByte(tag));
        break;
    }
    // Set after the switch because the cases replace the whole value. The offset is that of the
    // tag.
    value.SetOffset(start);
    return value;
  }

  std::vector<std::string> ReadSet() {
    std::vector<std::string> elements;
    for (;;) {
      std::string element = in_.ReadShortString("a set element or the end of the set");
      // A zero length byte ends the set. A failed read also gives an empty string, so the loop
      // ends on broken input too.
      if (element.empty()) break;
      elements.push_back(std::move(element));
    }
    return elements;
  }

  std::vector<FormItem> ReadCollection(int depth) {
    std::vector<FormItem> items;
    while (!in_.ReadEndMarker("a collection item or the end of the collection")) {
      FormItem item;
      item.offset = in_.Offset();
      const std::uint8_t tag = in_.ReadByte("a collection item");
      if (tag != kItemTag) {
        in_.Fail(item.offset, "expected a collection item (tag " + HexByte(kItemTag) +
                                  ") or the end of the collection (" + HexByte(kEndMarker) +
                                  "), found " + HexByte(tag));
        break;
      }
      // An item counts as one level, like a child object: items in a collection of the root have
      // depth 2, and items in a collection inside those have depth 3.
      if (!CheckDepth(depth + 1, item.offset)) break;
      ReadProperties(item.properties, depth + 1);
      items.push_back(std::move(item));
    }
    return items;
  }

  ByteReader in_;
};

}  // namespace

FormNode BinaryReader::Read(std::span<const std::uint8_t> bytes) {
  return StreamParser(bytes).ReadRoot();
}

}  // namespace ui::stream
