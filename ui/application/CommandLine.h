#pragma once
// The command line that every program on the platform shares: --help, --version, and a clear
// refusal of anything else. Programs with options of their own list them in their help and parse
// them before handing the rest here.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui {

// One line of a help text: an option or environment variable and what it does.
struct THelpEntry {
  std::string_view name;
  std::string_view text;
};

struct TProgramHelp {
  std::string_view program;             // the executable's name, as messages begin with it
  std::string_view usage;               // what follows "Usage: <program> "
  std::string_view summary;             // what the program is, one or two sentences
  std::span<const THelpEntry> options;  // beyond --help and --version
  std::string_view version;
  // The program's name as its messages and --version begin with it; the executable's when empty.
  std::string_view title = {};
};

// The environment variables that the platform reads at start-up.
std::span<const THelpEntry> PlatformEnvironment();

// The whole help text: usage, summary, options (with --help and --version), environment.
std::string FormatHelp(const TProgramHelp& help);

// What a program does with one argument that it has no meaning for itself: --help and --version
// print to standard output and yield 0; anything else prints a message naming it to standard
// error and yields 2. Nothing (the program goes on) is never returned: every argument that
// reaches here ends the program.
int HandleStandardArgument(const TProgramHelp& help, std::string_view argument);

// Whether `argument` looks like an option rather than a file ("-" alone is a file by custom).
inline bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

}  // namespace ui
