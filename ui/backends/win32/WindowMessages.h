#pragma once
// What the window's messages and the process's start-up information mean for the form, as plain
// functions of the message's words, so that every case can be checked without a window (some of
// them, such as a change of DPI, never arrive under Wine).

#include "ui/backends/win32/SystemHeaders.h"

#include <optional>

#include "ui/base/Color.h"
#include "ui/base/Geometry.h"
#include "ui/scene/Control.h"

namespace ui::win32 {

// The client position of a mouse message, in physical pixels: two signed 16-bit words, negative
// left of and above the client area (where moves come from while the window holds the capture).
TPointF ClientPointOf(LPARAM lParam);

// What a mouse-button message does.
enum class TButtonAction { Press, Release, DoubleClick };
struct TButtonMessage {
  TMouseButton button;
  TButtonAction action;
};
// The button and what it did, for WM_LBUTTONDOWN to WM_MBUTTONDBLCLK; nothing for any other
// message (the side buttons, which the form has no use for, included).
std::optional<TButtonMessage> ButtonMessageOf(UINT message);

// The form's key of a WM_KEYDOWN's virtual key: Enter (the main and the keypad key alike) and
// Space, the keys a button answers, as the Linux backend maps them; nothing for the rest.
std::optional<TKey> KeyOf(WPARAM virtualKey);

// Physical pixels per logical pixel at `dpi` dots per inch (96 is 1, 144 is 1.5); 1 for a DPI of
// 0, which the functions that report it give when they cannot tell.
float ScaleOfDpi(UINT dpi);

// The command of the window's first show, from the process's start-up information (`flags` and
// `showWindow` of STARTUPINFOW): 3 opens it maximised, 7 minimised without activating it; every
// other command, and no command, opens it normal and active.
int FirstShowCommand(DWORD flags, WORD showWindow);
// The same for this process.
int FirstShowCommand();

// The background of the platform style for Windows `major`.`minor`: the Windows 7 style's below
// Windows 8 (6.2), the later styles' from there on.
TAlphaColor StyleBackgroundOf(DWORD major, DWORD minor);
// The same for the running system, asked of ntdll's RtlGetVersion (GetVersionEx reports 6.2 to a
// program whose manifest does not list the newer systems); the later styles' when it cannot tell.
TAlphaColor RunningStyleBackground();

// The refresh rate of a display mode's dmDisplayFrequency: 0 and 1 stand for the hardware's
// default and give 0, which the frame pacer takes as 60 Hz.
int RefreshRateOf(DWORD displayFrequency);

}  // namespace ui::win32
