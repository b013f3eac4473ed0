#pragma once
// The real platform over the Win32 API: windows, messages, the tick, the clock and message boxes.
// Everything runs on the thread that creates it, the GUI thread, which it makes a single-threaded
// COM apartment for as long as the platform lives.
//
// Environment:
// - BRINDLOW_SCALE=<factor> (0.25 to 8, e.g. 1.5 or 2) makes every window use that many physical
//   pixels per logical pixel instead of its DPI's, to try high densities on an ordinary screen.
//   Anything else is ignored with a warning on standard error.
// - BRINDLOW_FRAME_LOG=<file> records the time of every frame presented, written at exit (see
//   ui/backends/common/FrameLog.h).
//
// The process's DPI awareness (per monitor, version 2) comes from the program's manifest.

#include <memory>
#include <string>

#include "ui/platform/Platform.h"

namespace ui::win32 {

// Throws std::runtime_error saying why when the window class or the timer cannot be had.
// `appId` is for the Linux desktop and means nothing here; it is taken so that a program asks
// every system's platform the same way.
std::unique_ptr<IPlatform> CreatePlatform(const std::string& appId = {});

}  // namespace ui::win32
