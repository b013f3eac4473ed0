#pragma once
// The real platform of the system a program is built for: the backend over SDL2 on Linux, the one
// over the Win32 API on Windows. Each backend library defines it; a program links exactly one.

#include <memory>
#include <string>
#include <string_view>

#include "ui/platform/Platform.h"

namespace ui {

// Starts the system's window system for this process; throws std::runtime_error saying why when
// there is none or it cannot be used. `appId`: the name of the program's desktop entry (Linux),
// which window systems use to find its icon and name.
std::unique_ptr<IPlatform> CreateNativePlatform(const std::string& appId = {});

// Tells the user why the program could not start when there is no platform to show a box with:
// "<program>: <message>" on standard error, and in a message box of the system's where a window
// system answers, since a program started from the desktop has no standard error that anyone
// reads. A request to end the program (SIGTERM, SIGINT, SIGHUP) while the box is shown ends it
// with exit code 1.
void ShowStartupFailure(std::string_view program, std::string_view message);

}  // namespace ui
