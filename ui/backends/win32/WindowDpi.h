#pragma once
// The DPI functions of Windows 10 (1607 and later), looked up when first needed so that the
// program still starts on older systems, which then have one DPI for the whole screen.

#include "ui/backends/win32/SystemHeaders.h"

namespace ui::win32 {

// The window's DPI: GetDpiForWindow where the system has it, else the screen's.
UINT DpiOfWindow(HWND window);

// The outer size of a window of `style` and `exStyle` (no menu) whose client area is `width` x
// `height` physical pixels at `dpi`: AdjustWindowRectExForDpi where the system has it, else
// AdjustWindowRectEx at the screen's DPI.
SIZE OuterSizeFor(int width, int height, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace ui::win32
