#pragma once
// Splits form text into tokens; see FormTextSyntax.h for the language.

#include <cstddef>
#include <string>
#include <string_view>

namespace ui::stream {

enum class FormTokenKind {
  End,
  Word,        // a bare word, dotted or not
  QuotedName,  // `...`, text holds the unescaped bytes
  String,      // "...", text holds the unescaped bytes
  Number,      // as written: digits, a leading '-', '.', exponents, 0x..., -inf, -nan
  Symbol,      // one of { } ( ) [ ] = ,
};

struct FormToken {
  FormTokenKind kind = FormTokenKind::End;
  std::string text;
  int line = 1;
  int column = 1;
  std::size_t offset = 0;  // of its first byte in the text
};

class FormTextLexer {
 public:
  explicit FormTextLexer(std::string_view text) : text_(text) {}

  // Throws FormTextError on a character that starts no token, an unterminated quote or a bad
  // escape.
  FormToken Next();

 private:
  char Peek(std::size_t ahead = 0) const;
  char Take();
  void SkipSpaceAndComments();
  std::string ReadQuoted(char delimiter, int line, int column);
  std::string ReadNumber();
  std::string ReadWord();
  [[noreturn]] void Fail(int line, int column, const std::string& detail) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

// For "found ..." in messages: "'{'", "'Foo'", "a string", "the end of the text".
std::string DescribeToken(const FormToken& token);

}  // namespace ui::stream
