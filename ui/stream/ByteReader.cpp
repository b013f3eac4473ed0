/*
 * Reads bytes, little-endian integers and short strings from a span while keeping offset_ within
 * it. Reads pass through Require, which checks the remaining length and records a failure; later
 * calls then see failed_ and give neutral results. Callers may thus run several reads and check
 * Failed once at the end.
 */
#include "ui/stream/ByteReader.h"

#include <algorithm>
#include <cstdio>

namespace ui::stream {

std::string HexByte(std::uint8_t byte) {
  // Four characters and the terminating zero fit with room to spare.
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

void ByteReader::Fail(std::size_t offset, std::string detail) {
  if (failed_) return;
  failed_ = true;
  errorOffset_ = offset;
  errorDetail_ = std::move(detail);
}

bool ByteReader::Require(std::size_t count, std::string_view what) {
  if (failed_) return false;
  // Subtracting cannot wrap, as offset_ never exceeds the size; offset_ + count could for a huge
  // count.
  if (bytes_.size() - offset_ >= count) return true;
  Fail(offset_, "expected " + std::string(what) + ", found the end of the stream");
  return false;
}

std::uint8_t ByteReader::ReadByte(std::string_view what) {
  if (!Require(1, what)) return 0;
  return bytes_[offset_++];
}

void ByteReader::ReadBytes(std::span<std::uint8_t> out, std::string_view what) {
  if (!Require(out.size(), what)) {
    // ReadInt16 and ReadInt32 pass uninitialised arrays and use them without checking, so they
    // have to be filled on failure too.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return;
  }
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_), out.size(), out.begin());
  offset_ += out.size();
}

std::int16_t ByteReader::ReadInt16(std::string_view what) {
  std::uint8_t b[2];
  ReadBytes(b, what);
  return static_cast<std::int16_t>(b[0] | (b[1] << 8));
}

std::int32_t ByteReader::ReadInt32(std::string_view what) {
  std::uint8_t b[4];
  ReadBytes(b, what);
  // Widened before shifting, so that a high bit in b[3] does not reach the sign bit of an int.
  const std::uint32_t u = std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) |
                          (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
  return static_cast<std::int32_t>(u);
}

std::string ByteReader::ReadShortString(std::string_view what) {
  // Kept so that a string cut short is reported at its length byte. With length 5 and 2 bytes
  // left, the message says 5 bytes were expected and only 2 found.
  const std::size_t start = offset_;
  const std::size_t length = ReadByte(what);
  if (failed_) return {};
  const std::size_t left = bytes_.size() - offset_;
  if (left < length) {
    Fail(start, "expected " + std::string(what) + " of " + std::to_string(length) +
                    " bytes, found only " + std::to_string(left) + " before the end of the stream");
    return {};
  }
  std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
  offset_ += length;
  return text;
}

bool ByteReader::ReadEndMarker(std::string_view what) {
  if (!Require(1, what)) return true;
  // The byte stays unread because it is the length or tag that the caller reads next.
  if (bytes_[offset_] != 0) return false;
  ++offset_;
  return true;
}

}  // namespace ui::stream
