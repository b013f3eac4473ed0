/*
 * Builds the help text and answers the arguments a program has no meaning for itself. FormatHelp
 * joins the program's own options with the two fixed tables, measuring every name before
 * AppendEntries lays the lines out. HandleStandardArgument prints that text, the version or a
 * refusal, and returns the exit code.
 */
#include "ui/application/CommandLine.h"

#include <algorithm>
#include <cstdio>

namespace ui {

namespace {

constexpr THelpEntry kStandardOptions[] = {
    {"--help", "print this help and exit"},
    {"--version", "print the version and exit"},
};

constexpr THelpEntry kEnvironment[] = {
    {"BRINDLOW_SCALE=FACTOR",
     "physical pixels per logical pixel (0.25 to 8) in place of the display's own"},
    {"BRINDLOW_RENDER=cairo|fast", "the renderer: the reference one or the fast one (default)"},
    {"BRINDLOW_FRAME_LOG=FILE", "write the time of every frame presented to FILE at exit"},
    {"SDL_VIDEODRIVER=NAME", "the window system to use (x11, wayland); dummy runs unseen"},
};

// `width` must be no less than the longest name, since the padding is an unsigned subtraction. At
// width 26, "--help" gets 26 - 6 + 2 = 22 blanks.
void AppendEntries(std::string& out, std::span<const THelpEntry> entries, std::size_t width) {
  for (const THelpEntry& e : entries) {
    out += "  ";
    out += e.name;
    out.append(width - e.name.size() + 2, ' ');
    out += e.text;
    out += '\n';
  }
}

}  // namespace

std::span<const THelpEntry> PlatformEnvironment() {
  return kEnvironment;
}

std::string FormatHelp(const TProgramHelp& help) {
  // One width over all three lists puts option and environment texts in the same column.
  std::size_t width = 0;
  for (auto list : {std::span<const THelpEntry>(help.options),
                    std::span<const THelpEntry>(kStandardOptions), PlatformEnvironment()})
    for (const THelpEntry& e : list) width = std::max(width, e.name.size());

  std::string out = "Usage: ";
  out += help.program;
  out += ' ';
  out += help.usage;
  out += "\n";
  out += help.summary;
  out += "\n\nOptions:\n";
  AppendEntries(out, help.options, width);
  AppendEntries(out, kStandardOptions, width);
  out += "\nEnvironment:\n";
  AppendEntries(out, PlatformEnvironment(), width);
  return out;
}

int HandleStandardArgument(const TProgramHelp& help, std::string_view argument) {
  if (argument == "--help" || argument == "-h") {
    std::fputs(FormatHelp(help).c_str(), stdout);
    // The text may still be buffered, so a failed write can show up only at this flush; the exit
    // code is then 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const std::string title(help.title.empty() ? help.program : help.title);
  if (argument == "--version") {
    std::printf("%s %.*s\n", title.c_str(), int(help.version.size()), help.version.data());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const std::string name(help.program);
  const std::string arg(argument);
  if (IsOption(argument))
    std::fprintf(stderr, "%s: unknown option '%s'\n", title.c_str(), arg.c_str());
  else
    std::fprintf(stderr, "%s: unexpected argument '%s'\n", title.c_str(), arg.c_str());
  // The executable's name, not the title, because this is a command to type.
  std::fprintf(stderr, "Try '%s --help' for more information.\n", name.c_str());
  return 2;
}

}  // namespace ui
