#pragma once
// Bad data in a component stream, or a value of another kind than its reader expects.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace ui::stream {

class StreamError : public std::runtime_error {
 public:
  // what() reads "component stream: offset <offset>: <detail>".
  StreamError(std::size_t offset, const std::string& detail);

  // Where the offending node, value or byte starts; 0 for a model built from text.
  std::size_t Offset() const { return offset_; }
  // The message without the offset, e.g. "expected a value tag, found 0x63".
  const std::string& Detail() const { return detail_; }

 private:
  std::size_t offset_;
  std::string detail_;
};

}  // namespace ui::stream
