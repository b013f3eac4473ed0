#pragma once
// Bad form text, with the 1-based line and column (in bytes) where it went wrong.

#include <stdexcept>
#include <string>

namespace ui::stream {

class FormTextError : public std::runtime_error {
 public:
  // what() reads "<line>:<column>: <detail>".
  FormTextError(int line, int column, const std::string& detail);

  int Line() const { return line_; }
  int Column() const { return column_; }
  // The message without the position, e.g. "expected '=' after a property name, found '{'".
  const std::string& Detail() const { return detail_; }

 private:
  int line_;
  int column_;
  std::string detail_;
};

}  // namespace ui::stream
