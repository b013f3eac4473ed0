/*
 * Translates raw message parameters and system settings into the values a window works with.
 * Nothing is kept between calls: the mappings depend on their arguments alone, and where the
 * system must be asked, a separate function asks and hands the answer to a mapping. An empty
 * optional means that the message or key has no counterpart in the form.
 */
#include "ui/backends/win32/WindowMessages.h"

#include <cstdint>

namespace ui::win32 {

TPointF ClientPointOf(LPARAM lParam) {
  // As GET_X_LPARAM and GET_Y_LPARAM: the words are signed.
  const auto x = static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF));
  // 0x0010FFFB gives x = -5, y = 16; negative values come when a captured pointer is left of or
  // above the client area.
  const auto y = static_cast<std::int16_t>(static_cast<std::uint16_t>((lParam >> 16) & 0xFFFF));
  return {float(x), float(y)};
}

// A double click arrives as Press, Release, DoubleClick, Release, so the third message also stands
// for a press.
std::optional<TButtonMessage> ButtonMessageOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return TButtonMessage{TMouseButton::Left, TButtonAction::Press};
    case WM_LBUTTONUP:
      return TButtonMessage{TMouseButton::Left, TButtonAction::Release};
    case WM_LBUTTONDBLCLK:
      return TButtonMessage{TMouseButton::Left, TButtonAction::DoubleClick};
    case WM_RBUTTONDOWN:
      return TButtonMessage{TMouseButton::Right, TButtonAction::Press};
    case WM_RBUTTONUP:
      return TButtonMessage{TMouseButton::Right, TButtonAction::Release};
    case WM_RBUTTONDBLCLK:
      return TButtonMessage{TMouseButton::Right, TButtonAction::DoubleClick};
    case WM_MBUTTONDOWN:
      return TButtonMessage{TMouseButton::Middle, TButtonAction::Press};
    case WM_MBUTTONUP:
      return TButtonMessage{TMouseButton::Middle, TButtonAction::Release};
    case WM_MBUTTONDBLCLK:
      return TButtonMessage{TMouseButton::Middle, TButtonAction::DoubleClick};
    default:
      return std::nullopt;
  }
}

std::optional<TKey> KeyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_RETURN:  // the keypad's Enter too, told apart only by the extended-key bit
      return TKey::Enter;
    case VK_SPACE:
      return TKey::Space;
    default:
      return std::nullopt;
  }
}

float ScaleOfDpi(UINT dpi) {
  // Zero would make a scale of 0 and shrink every length to nothing; 144 gives 1.5.
  if (dpi == 0) return 1.0f;
  // The system's steps (120, 144, 168, 192 ...) are exact quarters and halves.
  return float(dpi) / float(USER_DEFAULT_SCREEN_DPI);
}

int FirstShowCommand(DWORD flags, WORD showWindow) {
  // Without the flag, `showWindow` carries no meaning. With it, hidden (0) and every other
  // unlisted command open the window normally.
  if (!(flags & STARTF_USESHOWWINDOW)) return SW_SHOWNORMAL;
  switch (showWindow) {
    case SW_SHOWMAXIMIZED:  // 3
      return SW_SHOWMAXIMIZED;
    case SW_SHOWMINNOACTIVE:  // 7
      return SW_SHOWMINNOACTIVE;
    default:
      return SW_SHOWNORMAL;
  }
}

int FirstShowCommand() {
  STARTUPINFOW info{};
  info.cb = sizeof(info);
  GetStartupInfoW(&info);
  return FirstShowCommand(info.dwFlags, info.wShowWindow);
}

TAlphaColor StyleBackgroundOf(DWORD major, DWORD minor) {
  constexpr TAlphaColor kWindows7 = 0xFFF4F4F4;
  constexpr TAlphaColor kWindows8AndLater = 0xFFF0F0F0;
  // 6.1 is the last version to take the first colour; 6.2 and 10.0 take the second.
  if (major < 6 || (major == 6 && minor < 2)) return kWindows7;
  return kWindows8AndLater;
}

// RtlGetVersion reports the real version, where GetVersionEx answers according to the program's
// manifest.
TAlphaColor RunningStyleBackground() {
  using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto getVersion = ntdll ? reinterpret_cast<TRtlGetVersion>(reinterpret_cast<void*>(
                                      GetProcAddress(ntdll, "RtlGetVersion")))
                                : nullptr;
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  // A nonzero status is a failure; the version is then taken as 10.0.
  if (!getVersion || getVersion(&version) != 0) return StyleBackgroundOf(10, 0);
  return StyleBackgroundOf(version.dwMajorVersion, version.dwMinorVersion);
}

// Windows reports 0 or 1 for the hardware's default rate, which is no frequency; both become 0,
// the value UpdateRefreshRate also passes on when it cannot read the mode.
int RefreshRateOf(DWORD displayFrequency) {
  return displayFrequency > 1 ? int(displayFrequency) : 0;
}

}  // namespace ui::win32
