#pragma once
// The real platform of the system a program is built for: the backend over SDL2 on Linux, the one
// over the Win32 API on Windows. Each backend library defines it; a program links exactly one.

#include <memory>
#include <string>

#include "ui/platform/Platform.h"

namespace ui {

// Starts the system's window system for this process; throws std::runtime_error saying why when
// there is none or it cannot be used. `appId`: the name of the program's desktop entry (Linux),
// which window systems use to find its icon and name.
std::unique_ptr<IPlatform> CreateNativePlatform(const std::string& appId = {});

}  // namespace ui
