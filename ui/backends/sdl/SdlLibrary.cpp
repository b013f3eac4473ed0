#include "ui/backends/sdl/SdlLibrary.h"

namespace ui::sdl {

void BeginLoadingSdl() {}

void FinishLoadingSdl() {}

}  // namespace ui::sdl
