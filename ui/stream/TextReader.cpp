/*
 * Parses form text by recursive descent with one token of lookahead. The constructor loads the
 * first token, and the parsing methods then decide on token_ and consume it with Advance. Objects
 * recurse into child objects and values, and collection values recurse into the properties of
 * their items, with a depth passed along to bound the recursion. The first error throws with the
 * position of a token, so a caller gets a whole model or none. PositionOf works apart from the
 * parser, on the text alone.
 */
#include "ui/stream/TextReader.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "ui/stream/FormTextError.h"
#include "ui/stream/FormTextLexer.h"

namespace ui::stream {
namespace {

// Checks the shape only, so a long run of digits passes and ToInteger still has to check the
// range. A lone '-' is refused.
bool IsDecimalInteger(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// -?digits(.digits)?([eE][+-]?digits)?, with at least one of the fraction and the exponent, so
// that a float never reads as an integer.
bool IsDecimalFloat(std::string_view text) {
  std::size_t i = 0;
  // Moves i past a run of digits and tells whether there was at least one, which is how "1." and
  // "1e" fail.
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (!digits()) return false;
  bool marked = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
    marked = true;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
    marked = true;
  }
  // "1e5" is marked by its exponent and ends at i == 3, so it passes; "15" stays unmarked, and
  // "1.5x" leaves i short of the end.
  return marked && i == text.size();
}

class FormTextParser {
 public:
  explicit FormTextParser(std::string_view text) : lexer_(text) { Advance(); }

  FormNode ReadRoot() {
    // Copied because TakeName empties and replaces token_, while the position is still needed for
    // errors and for the node's offset.
    const FormToken start = token_;
    std::string className = TakeName("a class name", false);
    FormNode root = ParseObjectAfterClass(start, std::move(className), 1, false);
    // Without this check, anything after the closing brace would be silently dropped.
    if (token_.kind != FormTokenKind::End) {
      Fail(token_, "expected the end of the text after the object, found " + DescribeToken(token_));
    }
    return root;
  }

 private:
  [[noreturn]] static void Fail(const FormToken& at, const std::string& detail) {
    throw FormTextError(at.line, at.column, detail);
  }

  void Advance() { token_ = lexer_.Next(); }

  bool IsSymbol(char c) const {
    return token_.kind == FormTokenKind::Symbol && token_.text[0] == c;
  }

  // Keywords are words too, so "true" or "int8" can name a property or an object; they have a
  // special meaning only in ParseWordValue.
  bool IsName() const {
    return token_.kind == FormTokenKind::Word || token_.kind == FormTokenKind::QuotedName;
  }

  void Expect(char c, const std::string& context) {
    if (!IsSymbol(c)) {
      Fail(token_,
           std::string("expected '") + c + "' " + context + ", found " + DescribeToken(token_));
    }
    Advance();
  }

  // Counts bytes, not characters, because the binary stream stores the length in a single byte.
  void CheckLength(const FormToken& token, const char* what) {
    if (token.text.size() > kMaxShortString) {
      Fail(token, std::string("expected ") + what + " of at most 255 bytes, found " +
                      std::to_string(token.text.size()));
    }
  }

  std::string TakeName(const char* what, bool mayBeEmpty) {
    if (!IsName())
      Fail(token_, std::string("expected ") + what + ", found " + DescribeToken(token_));
    if (token_.text.empty() && !mayBeEmpty) {
      Fail(token_, std::string("expected ") + what + ", found an empty name");
    }
    CheckLength(token_, what);
    // The move leaves token_.text unspecified, so the checks that describe the token come first
    // and Advance follows at once.
    std::string name = std::move(token_.text);
    Advance();
    return name;
  }

  void CheckDepth(const FormToken& at, int depth) {
    if (depth > kMaxNestingDepth) {
      Fail(at, "expected at most " + std::to_string(kMaxNestingDepth) +
                   " nested objects and collection items, found deeper nesting");
    }
  }

  // `classToken` is where the class name stood; `inBody` whether it might have been meant as a
  // property name, which changes what the message says was expected.
  FormNode ParseObjectAfterClass(const FormToken& classToken, std::string className, int depth,
                                 bool inBody) {
    // Runs before the body is parsed, so the recursion stays bounded: level 64 passes and level 65
    // throws at its class name.
    CheckDepth(classToken, depth);
    FormNode node;
    node.className = std::move(className);
    node.offset = classToken.offset;
    // The object name is optional. Leaving it out and writing an empty quoted name both give an
    // empty node.name.
    if (!IsSymbol('{')) {
      if (!IsName()) {
        Fail(token_, std::string("expected ") + (inBody ? "'=', " : "") +
                         "an object name or '{' after '" + node.className + "', found " +
                         DescribeToken(token_));
      }
      node.name = TakeName("an object name", true);
    }
    Expect('{', "to open the body of '" + node.className + "'");
    while (IsName()) {
      // A body entry starts with a name either way, and only the token after it tells a property
      // from a child object. The copy keeps the name's position for whichever it turns out to be.
      const FormToken nameToken = token_;
      std::string name = TakeName("a property name or a class name", true);
      if (IsSymbol('=')) {
        // The binary layout stores all properties ahead of the child objects, so a late property
        // has no place there and is refused, not reordered.
        if (!node.children.empty()) {
          Fail(nameToken, "expected a child object or '}', found the property '" + name +
                              "'; properties come before child objects");
        }
        // TakeName let an empty name through so that the message can say which kind of name was
        // expected, now that the next token is known.
        if (name.empty()) Fail(nameToken, "expected a property name, found an empty name");
        Advance();
        // The depth is passed on unchanged, since a value adds no level by itself; child objects
        // and collection items do.
        node.properties.push_back({std::move(name), ParseValue(depth), nameToken.offset});
      } else {
        if (name.empty()) Fail(nameToken, "expected a class name, found an empty name");
        node.children.push_back(ParseObjectAfterClass(nameToken, std::move(name), depth + 1, true));
      }
    }
    Expect('}', "to close the body of '" + node.className + "'");
    return node;
  }

  // Unlike an object body, an item cannot hold child objects, so '=' is required after each name.
  std::vector<FormProperty> ParseItemProperties(int depth) {
    std::vector<FormProperty> properties;
    while (IsName()) {
      const std::size_t offset = token_.offset;
      std::string name = TakeName("a property name", false);
      Expect('=', "after the property name '" + name + "'");
      properties.push_back({std::move(name), ParseValue(depth), offset});
    }
    return properties;
  }

  FormValue ParseValue(int depth) {
    // Taken before parsing, because token_ has moved past the value by the time it is built.
    const std::size_t offset = token_.offset;
    FormValue value = ParseValueAt(depth);
    value.SetOffset(offset);
    return value;
  }

  FormValue ParseValueAt(int depth) {
    const FormToken at = token_;
    switch (token_.kind) {
      case FormTokenKind::Number:
        Advance();
        return ParseNumber(at);
      case FormTokenKind::String:
        CheckLength(at, "a string");
        Advance();
        return FormValue::String(at.text);
      // A quoted name skips the keyword test, so a quoted true is an identifier and not a Bool.
      case FormTokenKind::QuotedName:
        CheckLength(at, "an identifier");
        Advance();
        return FormValue::Ident(at.text);
      case FormTokenKind::Word:
        Advance();
        return ParseWordValue(at);
      case FormTokenKind::Symbol:
        // The opening bracket is still the current token here; ParseSet and ParseCollection
        // consume it themselves.
        if (at.text == "[") return ParseSet();
        if (at.text == "(") return ParseCollection(depth);
        break;
      case FormTokenKind::End:
        break;
    }
    Fail(at, "expected a value, found " + DescribeToken(at));
  }

  // The word is already consumed, so the parsers called from here start at '('. Matching is
  // case-sensitive: "True" becomes an identifier.
  FormValue ParseWordValue(const FormToken& at) {
    const std::string& word = at.text;
    if (word == "true" || word == "false") return FormValue::Bool(word == "true");
    if (word == "inf")
      return FormValue::Float(Extended::FromDouble(std::numeric_limits<double>::infinity()));
    if (word == "nan") return FormValue::Float(Extended::QuietNaN(false));
    if (word == "int8") return ParseTaggedInteger(ValueKind::Int8, word);
    if (word == "int16") return ParseTaggedInteger(ValueKind::Int16, word);
    if (word == "int32") return ParseTaggedInteger(ValueKind::Int32, word);
    if (word == "ext") return ParseRawExtended();
    CheckLength(at, "an identifier");
    return FormValue::Ident(word);
  }

  FormValue ParseNumber(const FormToken& at) {
    const std::string& text = at.text;
    // The signed forms arrive as number tokens, while plain inf and nan arrive as words.
    if (text == "-inf")
      return FormValue::Float(Extended::FromDouble(-std::numeric_limits<double>::infinity()));
    if (text == "-nan") return FormValue::Float(Extended::QuietNaN(true));
    if (IsDecimalInteger(text)) return FormValue::Integer(ToInteger(at));
    if (IsDecimalFloat(text)) {
      double value = 0;
      // IsDecimalFloat has vetted the whole text, so only the range can fail, as with 1e999.
      const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
      if (result.ec == std::errc::result_out_of_range) {
        Fail(at, "expected a float within the range of a double, found " + text);
      }
      return FormValue::Float(Extended::FromDouble(value));
    }
    Fail(at, "expected a number, found the malformed number '" + text + "'");
  }

  std::int32_t ToInteger(const FormToken& at) {
    std::int64_t value = 0;
    // Parsing into 64 bits lets 2147483648 be read and then refused by the comparison; digits
    // beyond 64 bits set result.ec instead. Callers have checked the shape with IsDecimalInteger.
    const auto result = std::from_chars(at.text.data(), at.text.data() + at.text.size(), value);
    if (result.ec != std::errc() || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      Fail(at, "expected an integer within 32 bits, found " + at.text);
    }
    return static_cast<std::int32_t>(value);
  }

  // Keeps a tag wider than needed: int16(5) gives Int16, where a plain 5 would give Int8.
  // int8(200) fails at the number.
  FormValue ParseTaggedInteger(ValueKind kind, const std::string& keyword) {
    Expect('(', "after " + keyword);
    const FormToken at = token_;
    if (at.kind != FormTokenKind::Number || !IsDecimalInteger(at.text)) {
      Fail(at, "expected an integer inside " + keyword + "(...), found " + DescribeToken(at));
    }
    const std::int32_t value = ToInteger(at);
    if (!FitsIntegerKind(value, kind)) {
      Fail(at, "expected an integer that fits " + std::string(KindDescription(kind)) + ", found " +
                   at.text);
    }
    Advance();
    Expect(')', "to close " + keyword + "(...)");
    return FormValue::Integer(value, kind);
  }

  std::uint64_t TakeHex(int maxDigits, const char* what) {
    const FormToken at = token_;
    const std::string& text = at.text;
    // The length test comes first, so the indexing and the subtraction of 2 cannot go out of
    // range. A bare "0x" is refused.
    const bool shaped = at.kind == FormTokenKind::Number && text.size() > 2 && text[0] == '0' &&
                        (text[1] == 'x' || text[1] == 'X') &&
                        text.size() - 2 <= static_cast<std::size_t>(maxDigits);
    std::uint64_t value = 0;
    if (shaped) {
      const auto result = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
      // from_chars stops at the first character that is no hex digit, so the end pointer must be
      // compared to refuse "0x12G4".
      if (result.ec == std::errc() && result.ptr == text.data() + text.size()) {
        Advance();
        return value;
      }
    }
    Fail(at, std::string("expected ") + what + " as 0x and at most " + std::to_string(maxDigits) +
                 " hexadecimal digits, found " + DescribeToken(at));
  }

  FormValue ParseRawExtended() {
    Expect('(', "after ext");
    // At most four hex digits are accepted, so the cast to 16 bits loses nothing.
    const auto signAndExponent = static_cast<std::uint16_t>(TakeHex(4, "the sign and exponent"));
    Expect(',', "after the sign and exponent of ext(...)");
    const std::uint64_t mantissa = TakeHex(16, "the mantissa");
    Expect(')', "to close ext(...)");
    return FormValue::Float(
        Extended::FromParts((signAndExponent & 0x8000) != 0, signAndExponent, mantissa));
  }

  FormValue ParseSet() {
    Advance();
    std::vector<std::string> elements;
    if (!IsSymbol(']')) {
      for (;;) {
        // A name is required after each comma, so "[a, ]" fails. Empty elements are refused
        // because an empty short string ends a set in the binary stream.
        elements.push_back(TakeName("a set element", false));
        if (IsSymbol(']')) break;
        Expect(',', "or ']' after a set element");
      }
    }
    Advance();
    return FormValue::Set(std::move(elements));
  }

  FormValue ParseCollection(int depth) {
    Advance();
    std::vector<FormItem> items;
    while (IsSymbol('{')) {
      // An item counts as a level, like a child object: an item in a property of the root object
      // is at level 2.
      CheckDepth(token_, depth + 1);
      FormItem item;
      item.offset = token_.offset;
      Advance();
      item.properties = ParseItemProperties(depth + 1);
      Expect('}', "to close a collection item");
      items.push_back(std::move(item));
    }
    Expect(')', "or '{' in a collection");
    return FormValue::Collection(std::move(items));
  }

  FormTextLexer lexer_;
  // The next token not yet consumed.
  FormToken token_;
};

}  // namespace

FormNode TextReader::Read(std::string_view text) {
  return FormTextParser(text).ReadRoot();
}

TextReader::Position TextReader::PositionOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  Position p{1, 1};
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++p.line;
      lineStart = i + 1;
    }
  p.column = int(offset - lineStart) + 1;
  return p;
}

}  // namespace ui::stream
