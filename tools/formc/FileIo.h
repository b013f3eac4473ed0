#pragma once
// Whole-file input and output for the form compiler; failures throw std::runtime_error naming the
// file.

#include <cstdint>
#include <string>
#include <vector>

namespace formc {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// Replaces `path` with `bytes` through a temporary file and a rename, so that a reader never sees
// half a file.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Leaves the file, and its modification time, alone when it already holds `bytes`; returns whether
// it wrote.
bool WriteFileIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace formc
