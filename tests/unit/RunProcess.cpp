#include "RunProcess.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// Standard output and error go to two files of their own, read once the program has ended: no
// pipe can fill up while the other is waited on.
struct TOutputFiles {
  TOutputFiles() {
    static int serial = 0;
#ifdef _WIN32
    const unsigned long pid = GetCurrentProcessId();
#else
    const long pid = long(getpid());
#endif
    const fs::path base = fs::temp_directory_path() /
                          ("brindlow-run-" + std::to_string(pid) + "-" + std::to_string(serial++));
    out = base;
    out += ".out";
    err = base;
    err += ".err";
  }
  ~TOutputFiles() {
    std::error_code ignored;
    fs::remove(out, ignored);
    fs::remove(err, ignored);
  }
  TOutputFiles(const TOutputFiles&) = delete;
  TOutputFiles& operator=(const TOutputFiles&) = delete;

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path out, err;
};

#ifdef _WIN32

std::wstring Utf16(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(std::size_t(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
  return wide;
}

class THandle {
 public:
  explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~THandle() {
    if (Valid()) CloseHandle(handle_);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A handle the child inherits: its standard input from NUL, or its output into a new file.
HANDLE OpenInheritable(const std::wstring& path, bool forWriting) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string LastError(const std::string& what) {
  return what + ": Windows error " + std::to_string(GetLastError()) + "\n";
}

// One argument as a Windows command line spells it, so that the C run time's parsing of the
// command line yields it unchanged: in double quotes, with a backslash before each double quote
// inside, and with the backslashes that stand before a double quote (or before the closing one)
// doubled; other backslashes stay as they are.
std::string WindowsQuoted(const std::string& argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a double quote are doubled, and the quote itself gets one more.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Those before the closing quote are doubled too, so that it stays a closing quote.
  quoted.append(2 * backslashes, '\\');
  quoted += '"';
  return quoted;
}

#endif

}  // namespace

#ifdef _WIN32

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments) {
  TProcessResult result;
  // The tests are handed the build's paths as the Linux side spells them (/work/...). Wine maps
  // the Linux root to the drive Z:, and a Windows program takes a path with a root but no drive on
  // its current drive: the tests run from the build directory, which is on Z:, so the absolute
  // form of the path (Z:\work\...) is the program itself. A path with a drive stays as it is.
  const fs::path executable = fs::absolute(fs::path(Utf16(program))).make_preferred();
  std::string commandLine = WindowsQuoted(program);
  for (const std::string& argument : arguments) {
    commandLine += ' ';
    commandLine += WindowsQuoted(argument);
  }
  std::wstring commandLineWide = Utf16(commandLine);

  TOutputFiles files;
  const THandle input(OpenInheritable(L"NUL", false));
  const THandle output(OpenInheritable(files.out.wstring(), true));
  const THandle error(OpenInheritable(files.err.wstring(), true));
  if (!input.Valid() || !output.Valid() || !error.Valid()) {
    result.err = LastError("cannot open the standard streams of " + program);
    return result;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.Get();
  startup.hStdOutput = output.Get();
  startup.hStdError = error.Get();
  PROCESS_INFORMATION started{};
  // The tests start one program at a time, so the child inherits no other test's handles.
  if (!CreateProcessW(executable.c_str(), commandLineWide.data(), nullptr, nullptr, TRUE, 0,
                      nullptr, nullptr, &startup, &started)) {
    result.err = LastError("cannot start " + program);
    return result;
  }
  const THandle process(started.hProcess);
  const THandle thread(started.hThread);
  DWORD code = 0;
  if (WaitForSingleObject(process.Get(), INFINITE) == WAIT_OBJECT_0 &&
      GetExitCodeProcess(process.Get(), &code))
    result.exitCode = int(code);
  result.out = TOutputFiles::Read(files.out);
  result.err = TOutputFiles::Read(files.err);
  return result;
}

#else

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments) {
  TProcessResult result;
  TOutputFiles files;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, files.out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, files.err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    result.err = "cannot start " + program + ": " + std::strerror(failed) + "\n";
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = TOutputFiles::Read(files.out);
  result.err = TOutputFiles::Read(files.err);
  return result;
}

#endif

}  // namespace testing_support
