/*
 * Answers a window's DPI and the outer size that a wanted client size needs. Both calls go through
 * one table of user32 functions, filled on first use; an entry that stays null sends them to older
 * calls that know only the screen's DPI.
 */
#include "ui/backends/win32/WindowDpi.h"

namespace ui::win32 {

namespace {

using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

struct TDpiFunctions {
  TGetDpiForWindow getDpiForWindow = nullptr;
  TAdjustWindowRectExForDpi adjustWindowRectExForDpi = nullptr;
};

template <class T>
T Lookup(HMODULE module, const char* name) {
  // Through void*: the cast from one function pointer type to another draws a warning.
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const TDpiFunctions& Functions() {
  // Filled once, by whichever call comes first; a name not found then stays null for the rest of
  // the run.
  static const TDpiFunctions functions = [] {
    TDpiFunctions f;
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
      f.getDpiForWindow = Lookup<TGetDpiForWindow>(user32, "GetDpiForWindow");
      f.adjustWindowRectExForDpi =
          Lookup<TAdjustWindowRectExForDpi>(user32, "AdjustWindowRectExForDpi");
    }
    return f;
  }();
  return functions;
}

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT DpiOfWindow(HWND window) {
  // GetDpiForWindow returns 0 for an invalid window, which falls through to the screen's DPI.
  if (const TGetDpiForWindow get = Functions().getDpiForWindow)
    if (const UINT dpi = get(window)) return dpi;
  return ScreenDpi();
}

SIZE OuterSizeFor(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
  RECT r{0, 0, width, height};
  const TAdjustWindowRectExForDpi adjust = Functions().adjustWindowRectExForDpi;
  // Adjusting moves the left and top edges below zero, so the size is a difference: 800 x 600
  // adjusted to (-8, -31, 808, 608) gives 816 x 639.
  if (!(adjust && adjust(&r, style, FALSE, exStyle, dpi)))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace ui::win32
