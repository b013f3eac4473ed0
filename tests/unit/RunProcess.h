#pragma once
// Runs one of the built programs as a child process and keeps what it wrote, on POSIX systems and
// on Windows alike. The program gets its arguments as they are given, through no shell, so that no
// shell's quoting is ever needed; its standard input is empty.

#include <string>
#include <vector>

namespace testing_support {

struct TProcessResult {
  // The program's exit code; -1 when it could not be started or, on POSIX systems, did not exit
  // normally (a signal). On Windows a crash ends a process with an exception code such as
  // 0xC0000005, which reads as a negative number here.
  int exitCode = -1;
  std::string out, err;
};

// `program` is a path; on Windows one that starts with a single '/' (a path of the build's Linux
// side under Wine) is taken on the current drive, as every Windows program takes it.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments);

// How a program's text-mode output ends a line: Windows' C run time writes "\r\n" for each '\n'
// to standard output and error unless the program has switched them to binary mode.
#ifdef _WIN32
inline constexpr const char* kTextLineEnd = "\r\n";
#else
inline constexpr const char* kTextLineEnd = "\n";
#endif

}  // namespace testing_support
