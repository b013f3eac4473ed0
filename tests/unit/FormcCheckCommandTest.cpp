// The built form compiler's check end to end: what it writes where, what it leaves unwritten and
// its exit codes. The faults themselves are FormCheckTest's table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RunProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProcess;
using TArguments = std::vector<std::string>;

// What a program writes to standard error in text mode, line for line: on Windows each line
// ends in "\r\n" (formc's standard output is binary, its errors are not).
std::string ErrorLines(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += testing_support::kTextLineEnd;
    else
      out += c;
  }
  return out;
}

// Each test gets a directory of its own, made in SetUp and removed in TearDown, and runs the built
// compiler as a separate process on forms written there. The faults are thus judged by exit code,
// the two output streams and the files left in the directory, never by calling the compiler's
// code.
class FormcCheckCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps runs that go on at the same time apart, and the test's name tells
    // which test a leftover directory belongs to. The current test info is set only while a test
    // runs, which holds within SetUp.
    dir_ =
        fs::temp_directory_path() / ("formc-check-" + std::to_string(std::random_device()()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes in binary mode so that the form has the same bytes on every platform. The temporary
  // stream closes at the end of its statement, so the file is complete before a compiler run reads
  // it. The returned path is also the prefix of every expected message.
  std::string Form(const std::string& name, const std::string& text) const {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // Only builds the path. The file must not exist beforehand, or the directory check would count
  // it as written.
  std::string Out(const std::string& name) const { return (dir_ / name).string(); }
  static testing_support::TProcessResult Formc(const TArguments& arguments) {
    return RunProcess(FORMC_PATH, arguments);
  }

  fs::path dir_;
};

// A circle whose animation names no property: a warning. With `opacity` above 1, also an error.
std::string CircleForm(const std::string& opacity) {
  return "TForm1 Form1 {\n  TCircle Dot {\n    Opacity = " + opacity +
         "\n    OnMouseEnter = DotEnter\n    TFloatAnimation Fade {\n"
         "      PropertyName = \"Nope\"\n    }\n  }\n}\n";
}

TEST_F(FormcCheckCommandTest, ErrorsFailAndWriteNothingWarningsOnlyWithWerror) {
  // Starts at the colon so that each row can put the path of its own form in front.
  const std::string warning =
      ":6:22: warning: PropertyName \"Nope\" names no property of TCircle \"Dot\"\n";
  const std::string bad = Form("bad.form", CircleForm("7.0"));
  const std::string warned = Form("warned.form", CircleForm("0.5"));
  struct TRun {
    TArguments arguments;
    std::string output;  // the output the run writes, if any
    int exitCode;
    std::string err;
  } runs[] = {
      {{"compile", bad, Out("bad.bin")},
       "",
       1,
       bad + ":3:15: error: expected a value from 0 to 1 for \"Opacity\", found 7\n" + bad +
           warning},
      {{"embed-form", bad, Out("bad.bin"), Out("bad.cpp")},
       "",
       1,
       bad + ":3:15: error: expected a value from 0 to 1 for \"Opacity\", found 7\n" + bad +
           warning},
      {{"compile", warned, Out("warned.bin")}, "warned.bin", 0, warned + warning},
      {{"compile", "--werror", warned, Out("strict.bin")},
       "",
       1,
       warned + ":6:22: error: PropertyName \"Nope\" names no property of TCircle \"Dot\" "
                "[--werror]\n"},
      {{"embed-form", "--handlers=DotLeave", warned, Out("h.bin"), Out("h.cpp")},
       "",
       1,
       warned + ":1:1: warning: handler \"DotLeave\" of class \"TForm1\" is bound to no event\n" +
           warned + ":4:20: error: unknown handler \"DotEnter\" of class \"TForm1\"\n" + warned +
           warning},
      {{"check", warned}, "", 0, warned + warning},
      {{"check", "--werror", "--handlers=Other,DotEnter", warned},
       "",
       1,
       warned +
           ":1:1: error: handler \"Other\" of class \"TForm1\" is bound to no event "
           "[--werror]\n" +
           warned +
           ":6:22: error: PropertyName \"Nope\" names no property of TCircle \"Dot\" "
           "[--werror]\n"},
  };
  // The runs share one directory and go in table order, so a file wrongly written by one run also
  // fails the rows after it.
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.arguments[0] + " " + run.arguments[1]);
    const testing_support::TProcessResult result = Formc(run.arguments);
    EXPECT_EQ(result.exitCode, run.exitCode);
    EXPECT_EQ(result.err, ErrorLines(run.err));
    EXPECT_EQ(result.out, "");
    // Nothing but the two forms and what the runs so far were to write.
    std::set<std::string> expected = {"bad.form", "warned.form"};
    // Collects the outputs up to and including the current run; the insert comes before the break
    // for that reason. After the --werror compile the set holds the two forms and warned.bin, so a
    // strict.bin would fail the comparison. Comparing addresses works because both loops refer to
    // the elements of the same array.
    for (const TRun& r : runs) {
      if (!r.output.empty()) expected.insert(r.output);
      if (&r == &run) break;
    }
    std::set<std::string> present;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_))
      present.insert(e.path().filename().string());
    // Directory iteration has no fixed order; the sets make the comparison independent of it.
    EXPECT_EQ(present, expected);
  }
}

TEST_F(FormcCheckCommandTest, VersionAndHelpGoToStandardOutputUsageErrorsToStandardError) {
  const testing_support::TProcessResult version = Formc({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "formc 1.0.0.0\n");
  EXPECT_EQ(version.err, "");

  const testing_support::TProcessResult help = Formc({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // A search that may match only at position 0 is a test for how the text starts.
  EXPECT_EQ(help.out.rfind("usage: formc compile [options] <in.form> <out.bin>\n", 0), 0u)
      << help.out;
  EXPECT_NE(help.out.find("formc check [options] <in.form>"), std::string::npos);
  EXPECT_NE(help.out.find("--werror"), std::string::npos);
  EXPECT_EQ(help.err, "");

  // In turn: no form, an unknown option, one form too many, and an argument that --help does not
  // take.
  const TArguments usageErrors[] = {
      {"check"}, {"check", "--strict", "a.form"}, {"check", "a.form", "b.form"}, {"--help", "me"}};
  for (const TArguments& bad : usageErrors) {
    SCOPED_TRACE(bad.back());
    const testing_support::TProcessResult usage = Formc(bad);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.out, "");
    // A usage error prints the same text as --help, but on the other stream, so only its line ends
    // may differ.
    EXPECT_EQ(usage.err, ErrorLines(help.out));
  }
}

}  // namespace
