// Brindlow: one window whose shapes animate when the pointer enters or leaves them.

#include "Program.h"
#include "ui/application/Application.h"
#include "ui/backends/sdl/SdlPlatform.h"

int main() {
  // The run time's orderly exit is the return of RunProgram: it destroys the application and with
  // it every component, and yields the exit code.
  return ui::RunProgram(ui::sdl::CreatePlatform(), "Brindlow", Brindlow);
}
