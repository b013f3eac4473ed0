/*
 * Reads and writes whole files as bytes, in binary mode so that Windows translates no line ends. A
 * write goes to a neighbouring temporary file that is then renamed over the target, and the
 * conditional write compares the old content first and falls back on the plain write when it
 * differs or is absent.
 */
#include "FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace formc {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Beside the target, so that the rename stays within one directory.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + temporary + ": " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late failure such as a full disk shows in the stream's
    // state here; the destructor would swallow it. The file must also be closed before it is
    // renamed or removed on Windows.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      throw std::runtime_error("cannot write " + temporary);
    }
  }
  // The filesystem library's rename replaces an existing file on Windows too, where the C one
  // refuses to.
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot replace " + path + ": " + error.message());
  }
}

bool WriteFileIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  {
    // Closed before the file is replaced: Windows replaces no file that is open.
    std::ifstream existing(path, std::ios::binary);
    if (existing) {
      const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(existing)),
                                          std::istreambuf_iterator<char>());
      if (!existing.bad() && old == bytes) return false;
    }
  }
  WriteFileBytes(path, bytes);
  return true;
}

}  // namespace formc
