// Brindlow: one window whose shapes animate when the pointer enters or leaves them.

#include <exception>
#include <memory>

#include "Program.h"
#include "ui/application/Application.h"
#include "ui/application/CommandLine.h"
#include "ui/platform/NativePlatform.h"

namespace {

constexpr ui::TProgramHelp kHelp{
    "brindlow",
    "[OPTION]",
    "Opens one window whose shapes animate when the pointer enters or leaves them.",
    {},
    BRINDLOW_VERSION,
    "Brindlow"};

}  // namespace

int main(int argc, char** argv) {
  // The program itself takes no command line; any argument only asks about it.
  if (argc > 1) return ui::HandleStandardArgument(kHelp, argv[1]);

  std::unique_ptr<ui::IPlatform> platform;
  try {
    platform = ui::CreateNativePlatform("io.brindlow.Brindlow");
  } catch (const std::exception& e) {
    ui::ShowStartupFailure("Brindlow", e.what());
    return 1;
  }
  // The run time's orderly exit is the return of RunProgram: it destroys the application and with
  // it every component, and yields the exit code.
  return ui::RunProgram(std::move(platform), "Brindlow", Brindlow);
}
