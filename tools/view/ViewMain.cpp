// brindlow-view: opens a form text file in a window and shows each save of it at once, or draws it
// headless into a PNG file.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FormText.h"
#include "FormViewer.h"
#include "ui/application/Application.h"
#include "ui/application/CommandLine.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/common/DisplayScale.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/base/PngFile.h"
#include "ui/platform/NativePlatform.h"
#include "ui/stream/FormTextError.h"

namespace {

namespace fs = std::filesystem;

// Text for the help alone: main matches the option itself, so a new one has to be added in both
// places.
constexpr ui::THelpEntry kOptions[] = {
    {"--screenshot OUT.png",
     "draw the form headless at rest into OUT.png and exit (1 when the "
     "form is bad)"},
};

constexpr ui::TProgramHelp kHelp{
    "brindlow-view", "[--screenshot OUT.png] FILE",
    "Shows the form in the text form file FILE in a window and shows it again at every save.\n"
    "A bad form is reported in the window, with its line and column, over the last good one;\n"
    "handlers named in the form are listed once and left unbound.",
    kOptions, BRINDLOW_VERSION};

// The longest a form is played before its picture is taken: animations that run from the start
// have finished by then, looping ones are taken where they are.
constexpr int kSettleTicks = 6000;  // 60 s of simulated time

// Set by main before either mode starts, since RunViewer takes no arguments. While it is empty,
// main still accepts a file name.
fs::path gFile;

// The viewer is a local here, so its window and file watch last until Run returns.
void RunViewer() {
  ui::Application->Initialize();
  view::TFormViewer viewer(gFile);
  viewer.Open();
  ui::Application->Run();
}

// The platform is made before RunProgram takes over, so a failure to make it is reported here,
// with exit code 1.
int Live() {
  std::unique_ptr<ui::IPlatform> platform;
  try {
    platform = ui::CreateNativePlatform();
  } catch (const std::exception& e) {
    ui::ShowStartupFailure("brindlow-view", e.what());
    return 1;
  }
  return ui::RunProgram(std::move(platform), "brindlow-view", RunViewer);
}

// Draws the form as a window would show it before the pointer comes near.
void DrawAtRest(ui::THeadlessPlatform& platform, const std::string& text, const fs::path& out) {
  view::TNamedForm form;
  std::vector<view::TUnboundHandler> unbound;
  std::vector<view::TTextWarning> warnings;
  // A bad text throws from here to Screenshot, before there is a window or a picture.
  view::ReadFormText(form, text, false, unbound, &warnings);
  for (const view::TTextWarning& w : warnings)
    std::fprintf(stderr, "brindlow-view: warning: %s:%d:%d: %s\n", gFile.string().c_str(), w.line,
                 w.column, w.message.c_str());
  // Three events that name the same handler give one warning, at the place of the first one
  // collected.
  std::set<std::string> warned;
  for (const view::TUnboundHandler& h : unbound)
    if (warned.insert(h.handler).second)
      std::fprintf(stderr, "brindlow-view: warning: %s:%d:%d: handler \"%s\" is not bound\n",
                   gFile.string().c_str(), h.line, h.column, h.handler.c_str());
  // A size of zero or less gets the default before the window is made.
  if (form.ClientWidth() <= 0) form.SetClientWidth(view::kDefaultClientWidth);
  if (form.ClientHeight() <= 0) form.SetClientHeight(view::kDefaultClientHeight);
  form.CreateWindow();
  form.Show();
  // No message loop runs here, so time is moved by hand and posted calls are run after each step.
  // The loop ends early once no timer is active: a lone 0.2 s animation takes about 20 steps of
  // 0.01 s, while a looping one uses all 6000.
  for (int i = 0; i < kSettleTicks && platform.TimerActive(); ++i) {
    platform.AdvanceAndTick(0.01);
    ui::RunPostedCalls();
  }
  ui::THeadlessWindow& window = *platform.WindowOf(form);
  window.Paint();
  ui::WritePng(window.Pixels(), out.string());
}

int Screenshot(const fs::path& out) {
  std::string text;
  {
    std::ifstream in(gFile, std::ios::binary);
    if (!in || !fs::is_regular_file(gFile)) {
      std::fprintf(stderr, "brindlow-view: %s\n", view::UnreadableFileMessage(gFile).c_str());
      return 1;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto owned = std::make_unique<ui::THeadlessPlatform>();
  // Taken before the pointer is moved into the context; the move leaves the platform object where
  // it is, so the reference stays good while the context holds it.
  ui::THeadlessPlatform& platform = *owned;
  // Drawn as a display of BRINDLOW_SCALE would show it, as the window does.
  if (const std::optional<float> factor =
          ui::backends::ScaleOverrideFromEnvironment("brindlow-view"))
    platform.SetDefaultScaleFactor(*factor);
  // Has to exist before the form is read and shown, as animations have no timer without a process
  // context. The form is local to DrawAtRest, so it is gone before the context is.
  ui::TProcessContext context(std::move(owned), "brindlow-view");
  int code = 0;
  try {
    DrawAtRest(platform, text, out);
  } catch (const ui::stream::FormTextError& e) {
    std::fprintf(stderr, "%s:%d:%d: error: %s\n", gFile.string().c_str(), e.Line(), e.Column(),
                 e.Detail().c_str());
    code = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindlow-view: %s\n", e.what());
    code = 1;
  }
  return code;
}

}  // namespace

// Exit code 2 stands for a missing file name or picture name, and 1 for a file or form that could
// not be shown or drawn.
int main(int argc, char** argv) {
  std::optional<fs::path> screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--screenshot") {
      if (i + 1 == argc) {
        std::fprintf(stderr,
                     "brindlow-view: --screenshot needs the name of the picture to write\n");
        return 2;
      }
      // When the option is repeated, the last picture name counts.
      screenshot = argv[++i];
    } else if (arg == "--" && i + 2 == argc && gFile.empty()) {
      // Lets a file name begin with a dash. The name must be the last argument: for "-- -a.txt",
      // argc is 3 and i is 1, so i + 2 == argc holds and -a.txt is taken.
      gFile = argv[++i];
    } else if (!ui::IsOption(arg) && gFile.empty()) {
      gFile = arg;
    } else {
      // Whatever is left ends the run with the code returned here, a second file name included.
      return ui::HandleStandardArgument(kHelp, arg);
    }
  }
  if (gFile.empty()) {
    std::fprintf(stderr,
                 "brindlow-view: no form file given\nTry 'brindlow-view --help' for more "
                 "information.\n");
    return 2;
  }
  if (screenshot) return Screenshot(*screenshot);
  // An unreadable file ends the program at the start, whereas one met during a reload is reported
  // in the window.
  if (!fs::is_regular_file(gFile)) {
    std::fprintf(stderr, "brindlow-view: %s\n", view::UnreadableFileMessage(gFile).c_str());
    return 1;
  }
  return Live();
}
