/*
 * Cuts form text into tokens on demand: Next() skips blanks and comments, notes the position and
 * chooses a reader by the first character. Bytes are consumed only through Take(), which moves
 * offset, line and column together, so the positions in tokens and errors agree. Stray characters
 * and bad quotes throw through Fail(), while malformed numbers are passed on as written.
 */
#include "ui/stream/FormTextLexer.h"

#include <cstdio>

#include "ui/stream/FormTextError.h"

namespace ui::stream {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsWordChar(char c) {
  return IsLetter(c) || IsDigit(c);
}

// The value of a hexadecimal digit, or -1 for anything else, including the '\0' that Peek() gives
// past the end.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Spaces, control characters and non-ASCII bytes are shown by number, a tab as "byte 0x09", so
// that messages stay readable.
std::string DescribeChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  char text[16];
  if (byte >= 0x21 && byte < 0x7F) {
    std::snprintf(text, sizeof text, "'%c'", c);
  } else {
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
  }
  return text;
}

}  // namespace

std::string DescribeToken(const FormToken& token) {
  switch (token.kind) {
    case FormTokenKind::End:
      return "the end of the text";
    case FormTokenKind::QuotedName:
      return "a quoted name";
    case FormTokenKind::String:
      return "a string";
    default:
      return "'" + token.text + "'";
  }
}

// The '\0' past the end belongs to no word or number, so those loops stop without a bounds test. A
// NUL byte in the text looks the same, so code that must tell them apart compares pos_ with the
// size.
char FormTextLexer::Peek(std::size_t ahead) const {
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

// Does no bounds check: the caller must know that a byte is left.
char FormTextLexer::Take() {
  const char c = text_[pos_++];
  if (c == '\n') {
    ++line_;
    column_ = 1;
  } else {
    ++column_;
  }
  return c;
}

void FormTextLexer::Fail(int line, int column, const std::string& detail) const {
  throw FormTextError(line, column, detail);
}

void FormTextLexer::SkipSpaceAndComments() {
  while (pos_ < text_.size()) {
    const char c = Peek();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      Take();
    } else if (c == '#') {
      while (pos_ < text_.size() && Peek() != '\n') Take();
    } else {
      return;
    }
  }
}

FormToken FormTextLexer::Next() {
  SkipSpaceAndComments();
  FormToken token;
  token.line = line_;
  token.column = column_;
  token.offset = pos_;
  // The token is still of kind End here, and further calls at the end return End again.
  if (pos_ >= text_.size()) return token;

  const char c = Peek();
  if (IsLetter(c)) {
    token.kind = FormTokenKind::Word;
    token.text = ReadWord();
  } else if (IsDigit(c) || (c == '-' && (IsDigit(Peek(1)) || IsLetter(Peek(1))))) {
    // A '-' before a letter counts too, so that -inf arrives as one token; before anything else it
    // is an unexpected character.
    token.kind = FormTokenKind::Number;
    token.text = ReadNumber();
  } else if (c == '"' || c == '`') {
    token.kind = c == '"' ? FormTokenKind::String : FormTokenKind::QuotedName;
    token.text = ReadQuoted(c, line_, column_);
  } else if (c == '{' || c == '}' || c == '(' || c == ')' || c == '[' || c == ']' || c == '=' ||
             c == ',') {
    token.kind = FormTokenKind::Symbol;
    token.text = std::string(1, Take());
  } else {
    Fail(line_, column_, "unexpected " + DescribeChar(c));
  }
  return token;
}

std::string FormTextLexer::ReadWord() {
  std::string word;
  for (;;) {
    while (IsWordChar(Peek())) word += Take();
    // A dot is taken only before a letter: "Size.Width" is one word, but "Size.5" ends before the
    // dot, which the next call rejects.
    if (Peek() != '.' || !IsLetter(Peek(1))) return word;
    word += Take();
  }
}

// Takes everything that could belong to a number and leaves judging it to the parser, so that
// "12abc" is one bad number rather than a number followed by a word.
std::string FormTextLexer::ReadNumber() {
  std::string number;
  if (Peek() == '-') number += Take();
  // In hexadecimal 'e' is a digit, not an exponent: 1E+5 is taken whole, while 0x1E+5 stops before
  // the '+'.
  const bool hex = Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X');
  for (;;) {
    const char c = Peek();
    const char last = number.empty() ? '\0' : number.back();
    if (IsWordChar(c) || c == '.' ||
        (!hex && (c == '+' || c == '-') && (last == 'e' || last == 'E'))) {
      number += Take();
    } else {
      return number;
    }
  }
}

std::string FormTextLexer::ReadQuoted(char delimiter, int line, int column) {
  const char* what = delimiter == '"' ? "string" : "quoted name";
  Take();
  std::string text;
  for (;;) {
    // A quote cannot span lines. The error points at the opening delimiter, whereas a bad escape
    // is reported at its backslash.
    if (pos_ >= text_.size() || Peek() == '\n') {
      Fail(line, column, std::string("unterminated ") + what);
    }
    const int escapeLine = line_;
    const int escapeColumn = column_;
    const char c = Take();
    if (c == delimiter) return text;
    if (c == '\\') {
      const char e = Peek();
      if (e == delimiter || e == '\\') {
        text += Take();
      } else if (e == 'x' && HexDigit(Peek(1)) >= 0 && HexDigit(Peek(2)) >= 0) {
        Take();
        const int high = HexDigit(Take());
        const int low = HexDigit(Take());
        // Two digits make one byte: \x41 is 4 * 16 + 1 = 65, an 'A'.
        text += static_cast<char>(high * 16 + low);
      } else {
        Fail(escapeLine, escapeColumn,
             std::string("expected an escape \\") + delimiter + ", \\\\ or \\xHH in a " + what);
      }
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      Fail(escapeLine, escapeColumn,
           "unexpected " + DescribeChar(c) + " in a " + what + "; write it as \\xHH");
    } else {
      // Bytes from 0x80 up are taken raw, so UTF-8 text needs no escapes.
      text += c;
    }
  }
}

}  // namespace ui::stream
