// The command line of the programs: --help, --version and the refusal of anything else, all
// without opening a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProcess.h"
#include "ui/application/CommandLine.h"

namespace {

using testing_support::kTextLineEnd;
using testing_support::RunProcess;

struct TCase {
  std::vector<std::string> arguments;
  int exitCode;
  std::string inOut;  // expected in standard output
  std::string inErr;  // expected in standard error
};

// `name`: the executable's, as the usage line gives it; `title`: what messages and the version
// begin with.
void CheckProgram(const std::string& path, const std::string& name, const std::string& title) {
  const std::vector<TCase> cases = {
      {{"--help"}, 0, "Usage: " + name, ""},
      {{"-h"}, 0, "Usage: " + name, ""},
      {{"--frobnicate"}, 2, "", title + ": unknown option '--frobnicate'"},
      {{"-x"}, 2, "", title + ": unknown option '-x'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(name + " " + c.arguments.front());
    const auto result = RunProcess(path, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.inOut.empty())
      EXPECT_EQ(result.out, "");
    else
      EXPECT_NE(result.out.find(c.inOut), std::string::npos) << result.out;
    if (c.inErr.empty())
      EXPECT_EQ(result.err, "");
    else
      EXPECT_NE(result.err.find(c.inErr), std::string::npos) << result.err;
  }
  // The program's name and version, nothing else, so that scripts can compare it: one line, ended
  // as the system ends lines of text.
  EXPECT_EQ(RunProcess(path, {"--version"}).out, title + " 1.0.0.0" + kTextLineEnd);
  // The help names what changes the program from outside.
  const std::string help = RunProcess(path, {"--help"}).out;
  for (const ui::THelpEntry& e : ui::PlatformEnvironment())
    EXPECT_NE(help.find(e.name), std::string::npos) << e.name;
  EXPECT_NE(help.find("--version"), std::string::npos);
}

TEST(CommandLineTest, BrindlowAnswersHelpAndVersionAndRefusesTheRest) {
  CheckProgram(BRINDLOW_PATH, "brindlow", "Brindlow");
  // The program takes no file either.
  const auto result = RunProcess(BRINDLOW_PATH, {"some.form"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("unexpected argument 'some.form'"), std::string::npos) << result.err;
}

// Each argument arrives as one, exactly as given, whatever a shell or the Windows command line
// would make of it; the program names the one it does not take.
TEST(CommandLineTest, ArgumentsArriveUnchanged) {
  const std::string arguments[] = {
      "two words",
      "say \"hi\"",
      "ends in a backslash\\",
      "C:\\dir\\sub dir\\x.form",
      "backslashes\\\\\"then a quote",
      "",
      "'single quotes'",
      "$HOME *.form ~ `date` %PATH%",
      "a;b|c&d<e>f^g",
      "tab\there",
  };
  for (const std::string& argument : arguments) {
    SCOPED_TRACE(argument);
    const auto result = RunProcess(BRINDLOW_PATH, {argument});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("Brindlow: unexpected argument '" + argument + "'" + kTextLineEnd),
              std::string::npos)
        << result.err;
  }
}

TEST(CommandLineTest, HelpListsEveryOptionAlignedInOneColumn) {
  const ui::THelpEntry options[] = {{"--screenshot OUT.png", "draw and exit"}};
  const std::string help = ui::FormatHelp({"prog", "[OPTION] FILE", "Does things.", options, "9"});
  // rfind with position 0 can match only at the very start, so this tests the beginning of the
  // text without searching the rest.
  EXPECT_EQ(help.rfind("Usage: prog [OPTION] FILE\nDoes things.\n\nOptions:\n", 0), 0u) << help;
  // Every description starts in the same column, after the longest name.
  std::size_t column = std::string::npos;
  // Entries are found by their line break and indent of two spaces, and columns are counted from
  // that line break.
  for (std::size_t at = help.find("\n  "); at != std::string::npos;
       at = help.find("\n  ", at + 1)) {
    // Starts after the line break and the indent, then looks for two spaces in a row. The single
    // space inside "--screenshot OUT.png" is therefore not taken for the gap before the
    // description.
    const std::size_t gap = help.find("  ", at + 3);
    std::size_t text = help.find_first_not_of(' ', gap);
    // The first entry sets the column that the later ones must share.
    if (column == std::string::npos) column = text - at;
    EXPECT_EQ(text - at, column) << help.substr(at + 1, help.find('\n', at + 1) - at);
  }
  EXPECT_NE(help.find("--screenshot OUT.png"), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLineTest, ViewerAnswersHelpAndVersionAndNeedsAFile) {
  CheckProgram(VIEW_PATH, "brindlow-view", "brindlow-view");
  const std::string help = RunProcess(VIEW_PATH, {"--help"}).out;
  EXPECT_NE(help.find("--screenshot OUT.png"), std::string::npos) << help;

  struct TCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string inErr;
  };
  const TCase cases[] = {
      {{}, 2, "no form file given"},
      {{"a.form", "b.form"}, 2, "unexpected argument 'b.form'"},
      {{"--screenshot"}, 2, "--screenshot needs"},
      // A missing file in the same words with or without a window.
      {{"/nonexistent/x.form"}, 1, "cannot read /nonexistent/x.form: no such file"},
      {{"--screenshot", "/tmp/x.png", "/nonexistent/x.form"},
       1,
       "cannot read /nonexistent/x.form: no such file"},
  };
  for (const TCase& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += " " + a;
    SCOPED_TRACE(line);
    const auto result = RunProcess(VIEW_PATH, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.err.find(c.inErr), std::string::npos) << result.err;
  }
}

}  // namespace
