/*
 * Encodes a FormNode tree by walking it in the order in which BinaryReader reads it: signature,
 * then for each object its class name, name, properties and children. The methods append to one
 * buffer, whose size is therefore the current output offset and goes into the errors. The first
 * thing that cannot be encoded throws at once, and the bytes written so far are lost with the
 * encoder.
 */
#include "ui/stream/BinaryWriter.h"

#include "ui/stream/StreamError.h"

namespace ui::stream {
namespace {

class StreamEncoder {
 public:
  std::vector<std::uint8_t> WriteRoot(const FormNode& root) {
    out_.assign(kSignature.begin(), kSignature.end());
    WriteObject(root, 1);
    // The move is needed because out_ is a member; a plain return would copy the buffer.
    return std::move(out_);
  }

 private:
  // Called before the first byte of an object or item is written, so the error names the offset
  // where it would have started.
  void CheckDepth(int depth) {
    if (depth > kMaxNestingDepth) {
      throw StreamError(out_.size(), "cannot write more than " + std::to_string(kMaxNestingDepth) +
                                         " nested objects and collection items");
    }
  }

  // Writes a length byte and the characters. Empty text becomes a single zero byte, which looks
  // like an end marker; mayBeEmpty is therefore false where the reader tests for an end, and true
  // where a string has to follow.
  void WriteShortString(const std::string& text, const char* what, bool mayBeEmpty) {
    if (text.empty() && !mayBeEmpty) {
      throw StreamError(out_.size(), std::string("cannot write an empty ") + what);
    }
    if (text.size() > kMaxShortString) {
      throw StreamError(out_.size(), std::string("cannot write ") + what + " of " +
                                         std::to_string(text.size()) + " bytes; the limit is 255");
    }
    out_.push_back(static_cast<std::uint8_t>(text.size()));
    out_.insert(out_.end(), text.begin(), text.end());
  }

  void WriteObject(const FormNode& node, int depth) {
    CheckDepth(depth);
    WriteShortString(node.className, "class name", false);
    WriteShortString(node.name, "object name", true);
    WriteProperties(node.properties, depth);
    for (const FormNode& child : node.children) WriteObject(child, depth + 1);
    // Ends the children, after the marker that ended the properties. A class TA without name,
    // properties or children gives 02 54 41 00 00 00.
    out_.push_back(kEndMarker);
  }

  void WriteProperties(const std::vector<FormProperty>& properties, int depth) {
    for (const FormProperty& property : properties) {
      WriteShortString(property.name, "property name", false);
      WriteValue(property.value, depth);
    }
    out_.push_back(kEndMarker);
  }

  void WriteLittleEndian(std::uint32_t value, int bytes) {
    // Lowest byte first: 258 in two bytes becomes 02 01.
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  void WriteValue(const FormValue& value, int depth) {
    out_.push_back(static_cast<std::uint8_t>(value.Kind()));
    switch (value.Kind()) {
      case ValueKind::Int8:
        WriteLittleEndian(static_cast<std::uint32_t>(value.AsInteger()), 1);
        break;
      case ValueKind::Int16:
        // Conversion to unsigned keeps the two's complement pattern, so -2 is written as FE FF.
        WriteLittleEndian(static_cast<std::uint32_t>(value.AsInteger()), 2);
        break;
      case ValueKind::Int32:
        WriteLittleEndian(static_cast<std::uint32_t>(value.AsInteger()), 4);
        break;
      case ValueKind::Extended: {
        const Extended::Bytes& bytes = value.AsExtended().RawBytes();
        out_.insert(out_.end(), bytes.begin(), bytes.end());
        break;
      }
      case ValueKind::String:
        WriteShortString(value.AsString(), "string", true);
        break;
      case ValueKind::Ident:
        WriteShortString(value.AsIdent(), "identifier", true);
        break;
      case ValueKind::False:
      case ValueKind::True:
        // The tag alone carries the value.
        break;
      case ValueKind::Set:
        for (const std::string& element : value.AsSet()) {
          // An empty element would be read back as the end of the set.
          WriteShortString(element, "set element", false);
        }
        out_.push_back(kEndMarker);
        break;
      case ValueKind::Collection:
        for (const FormItem& item : value.Items()) {
          // Uses the same depth rule as the reader, so a tree that passes here is not refused
          // there for its nesting.
          CheckDepth(depth + 1);
          out_.push_back(kItemTag);
          WriteProperties(item.properties, depth + 1);
        }
        out_.push_back(kEndMarker);
        break;
    }
  }

  std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> BinaryWriter::Write(const FormNode& root) {
  return StreamEncoder().WriteRoot(root);
}

}  // namespace ui::stream
