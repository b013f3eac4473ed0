#pragma once
// Bounds-checked reading of a byte span that remembers its first error. After a failure every
// read returns zero or empty without moving, and every end-marker test reports an end, so the
// parser above runs out of work on its own and reports the first cause, not a later symptom.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ui::stream {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return offset_; }
  bool AtEnd() const { return offset_ == bytes_.size(); }

  bool Failed() const { return failed_; }
  std::size_t ErrorOffset() const { return errorOffset_; }
  const std::string& ErrorDetail() const { return errorDetail_; }
  // Keeps only the first failure.
  void Fail(std::size_t offset, std::string detail);

  // `what` names what was expected, for the message when the stream ends early.
  std::uint8_t ReadByte(std::string_view what);
  // Fills `out` entirely or fails at the current offset.
  void ReadBytes(std::span<std::uint8_t> out, std::string_view what);
  std::int16_t ReadInt16(std::string_view what);
  std::int32_t ReadInt32(std::string_view what);
  // A length byte and that many 8-bit characters.
  std::string ReadShortString(std::string_view what);
  // Consumes a zero byte and returns true, or returns false and consumes nothing. At the end of
  // the stream, or after a failure, it fails (keeping the first failure) and returns true.
  bool ReadEndMarker(std::string_view what);

 private:
  bool Require(std::size_t count, std::string_view what);

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool failed_ = false;
  std::size_t errorOffset_ = 0;
  std::string errorDetail_;
};

// "0x63", for messages.
std::string HexByte(std::uint8_t byte);

}  // namespace ui::stream
