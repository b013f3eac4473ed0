#pragma once
// Runs one of the built programs as a child process and keeps what it wrote.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

struct TProcessResult {
  int exitCode = -1;  // -1 when the process did not exit normally
  std::string out, err;
};

// `command` is handed to the shell as it stands; standard input is empty.
inline TProcessResult RunProcess(const std::string& command) {
  namespace fs = std::filesystem;
  static int serial = 0;
  const fs::path base = fs::temp_directory_path() / ("brindlow-run-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(serial++));
  const std::string out = base.string() + ".out", err = base.string() + ".err";
  const int status = std::system((command + " </dev/null >'" + out + "' 2>'" + err + "'").c_str());
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  TProcessResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
  fs::remove(out);
  fs::remove(err);
  return result;
}

inline std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

}  // namespace testing_support
