/*
 * Prints a model depth first into one growing string. WriteObject writes whole lines, from its
 * indentation to the newline, while WriteValue and WriteCollection continue the current line and
 * leave the newline to WriteProperties. The level travels as an argument, so nested collections
 * and objects indent without shared state. Numbers take a plain form only where reading it back
 * restores the same tag and value.
 */
#include "ui/stream/TextWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ui/stream/FormTextSyntax.h"

namespace ui::stream {
namespace {

constexpr int kIndentWidth = 2;

class TextPrinter {
 public:
  std::string WriteRoot(const FormNode& root) {
    WriteObject(root, 0);
    // Moves the buffer out, so a printer serves one root; Write makes a new one per call.
    return std::move(out_);
  }

 private:
  void Indent(int level) { out_.append(static_cast<std::size_t>(level * kIndentWidth), ' '); }

  void WriteObject(const FormNode& node, int level) {
    Indent(level);
    out_ += FormatName(node.className);
    if (!node.name.empty()) {
      out_ += ' ';
      out_ += FormatName(node.name);
    }
    if (node.properties.empty() && node.children.empty()) {
      out_ += " {}\n";
      return;
    }
    out_ += " {\n";
    WriteProperties(node.properties, level + 1);
    // Puts a blank line between the properties and the first child and between children, but none
    // right after the opening brace.
    bool first = node.properties.empty();
    for (const FormNode& child : node.children) {
      if (!first) out_ += '\n';
      first = false;
      WriteObject(child, level + 1);
    }
    Indent(level);
    out_ += "}\n";
  }

  void WriteProperties(const std::vector<FormProperty>& properties, int level) {
    for (const FormProperty& property : properties) {
      Indent(level);
      out_ += FormatName(property.name) + " = ";
      // Passing the property's own level lines up a collection's closing parenthesis with the
      // property name.
      WriteValue(property.value, level);
      out_ += '\n';
    }
  }

  void WriteValue(const FormValue& value, int level) {
    switch (value.Kind()) {
      case ValueKind::Int8:
      case ValueKind::Int16:
      case ValueKind::Int32: {
        const std::string digits = std::to_string(value.AsInteger());
        // An Int16 holding 300 prints as 300, but one holding 5 prints as int16(5), since a bare 5
        // would read back as Int8.
        if (SmallestIntegerKind(value.AsInteger()) == value.Kind()) {
          out_ += digits;
        } else {
          out_ += value.Kind() == ValueKind::Int16 ? "int16(" : "int32(";
          out_ += digits + ")";
        }
        break;
      }
      case ValueKind::Extended:
        out_ += FormatExtended(value.AsExtended());
        break;
      case ValueKind::String:
        out_ += Quote(value.AsString(), '"');
        break;
      case ValueKind::Ident:
        out_ += FormatName(value.AsIdent());
        break;
      case ValueKind::False:
        out_ += "false";
        break;
      case ValueKind::True:
        out_ += "true";
        break;
      case ValueKind::Set: {
        out_ += '[';
        bool first = true;
        for (const std::string& element : value.AsSet()) {
          if (!first) out_ += ", ";
          first = false;
          out_ += FormatName(element);
        }
        out_ += ']';
        break;
      }
      case ValueKind::Collection:
        WriteCollection(value.Items(), level);
        break;
    }
  }

  void WriteCollection(const std::vector<FormItem>& items, int level) {
    if (items.empty()) {
      out_ += "()";
      return;
    }
    out_ += "(\n";
    for (const FormItem& item : items) {
      Indent(level + 1);
      if (item.properties.empty()) {
        out_ += "{}\n";
        continue;
      }
      out_ += "{\n";
      WriteProperties(item.properties, level + 2);
      Indent(level + 1);
      out_ += "}\n";
    }
    Indent(level);
    out_ += ')';
  }

  std::string out_;
};

}  // namespace

std::string FormatExtended(const Extended& value) {
  // Handled apart from numbers because a NaN carries its own bits; one that differs from both
  // quiet NaNs falls through to the raw form.
  if (value.IsNaN()) {
    if (value == Extended::QuietNaN(false)) return "nan";
    if (value == Extended::QuietNaN(true)) return "-nan";
  } else {
    const double d = value.ToDouble();
    // A value with more mantissa bits than a double holds changes in the round trip, so it also
    // goes to the raw form.
    if (Extended::FromDouble(d) == value) {
      if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
      char text[64];
      const auto result = std::to_chars(text, text + sizeof text, d);
      // to_chars writes 3.0 as "3", which needs the suffix, while "1e+30" already has its mark.
      std::string shortest(text, result.ptr);
      // A float must not read back as an integer.
      if (shortest.find_first_of(".e") == std::string::npos) shortest += ".0";
      return shortest;
    }
  }
  // The raw form takes 31 characters and a terminator, so it fits. Bytes 8 and 9 are joined low
  // byte first into sign and exponent.
  char raw[48];
  std::snprintf(raw, sizeof raw, "ext(0x%04X, 0x%016llX)",
                static_cast<unsigned>(value.RawBytes()[8] | (value.RawBytes()[9] << 8)),
                static_cast<unsigned long long>(value.Mantissa()));
  return raw;
}

std::string TextWriter::Write(const FormNode& root) {
  return TextPrinter().WriteRoot(root);
}

}  // namespace ui::stream
