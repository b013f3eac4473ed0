#pragma once
// A tiny hand writer of component stream bytes for test fixtures, so that every case shows the
// bytes it feeds the reader instead of depending on the writer under test.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace streamtest {

class StreamBytes {
 public:
  StreamBytes& Signature() { return Raw({'T', 'P', 'F', '0'}); }
  StreamBytes& Raw(std::initializer_list<std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  StreamBytes& Raw(const std::vector<std::uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // A length byte and the characters; the length is taken as given, even when it lies.
  StreamBytes& Str(std::string_view text) {
    bytes_.push_back(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  StreamBytes& End() { return Raw({0}); }

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& Data() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// "TPF0", an object TFoo named Foo with one property P holding `value`, no children.
inline std::vector<std::uint8_t> OneProperty(const std::vector<std::uint8_t>& value) {
  return StreamBytes().Signature().Str("TFoo").Str("Foo").Str("P").Raw(value).End().End().Data();
}
// Where the value starts in OneProperty().
inline constexpr std::size_t kOnePropertyValueOffset = 4 + 5 + 4 + 2;

}  // namespace streamtest
