// What the window's messages and the start-up information mean for the form, case by case: the
// words of a message as the system packs them.

#include <gtest/gtest.h>

#include "ui/backends/win32/WindowMessages.h"

namespace ui::win32 {
namespace {

// Each coordinate keeps its low 16 bits, x in the low word and y in the high one, so (-700, 20)
// packs to 0x0014FD44. The WORD step matters: a negative SHORT widened straight to DWORD would
// fill the upper half with ones and spoil y.
LPARAM PackPoint(int x, int y) {
  return LPARAM(DWORD(WORD(SHORT(x))) | (DWORD(WORD(SHORT(y))) << 16));
}

TEST(WindowMessagesTest, ClientPointsAreSignedWords) {
  struct Case {
    int x, y;
  };
  // Moves come from left of and above the client area while the window holds the capture.
  for (const Case c :
       {Case{0, 0}, Case{301, 300}, Case{-1, -1}, Case{-700, 20}, Case{32767, -32768}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    // Read as an unsigned word, -700 would come back as 64836. The last pair covers both ends of
    // the signed range.
    EXPECT_EQ(ClientPointOf(PackPoint(c.x, c.y)), (TPointF{float(c.x), float(c.y)}));
  }
}

TEST(WindowMessagesTest, ButtonMessages) {
  struct Case {
    UINT message;
    TMouseButton button;
    TButtonAction action;
  };
  // Windows sends the double-click message in place of the second button-down, so it has to carry
  // an action of its own.
  const Case cases[] = {
      {WM_LBUTTONDOWN, TMouseButton::Left, TButtonAction::Press},
      {WM_LBUTTONUP, TMouseButton::Left, TButtonAction::Release},
      {WM_LBUTTONDBLCLK, TMouseButton::Left, TButtonAction::DoubleClick},
      {WM_RBUTTONDOWN, TMouseButton::Right, TButtonAction::Press},
      {WM_RBUTTONUP, TMouseButton::Right, TButtonAction::Release},
      {WM_RBUTTONDBLCLK, TMouseButton::Right, TButtonAction::DoubleClick},
      {WM_MBUTTONDOWN, TMouseButton::Middle, TButtonAction::Press},
      {WM_MBUTTONUP, TMouseButton::Middle, TButtonAction::Release},
      {WM_MBUTTONDBLCLK, TMouseButton::Middle, TButtonAction::DoubleClick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::optional<TButtonMessage> m = ButtonMessageOf(c.message);
    // ASSERT rather than EXPECT, because the lines below dereference the optional and an empty one
    // must end the test here.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->button, c.button);
    EXPECT_EQ(m->action, c.action);
  }
  // The side buttons yield nothing, just as moves, the wheel and keys do.
  for (UINT other : {UINT(WM_MOUSEMOVE), UINT(WM_XBUTTONDOWN), UINT(WM_XBUTTONUP),
                     UINT(WM_MOUSEWHEEL), UINT(WM_KEYDOWN)}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(ButtonMessageOf(other));
  }
}

TEST(WindowMessagesTest, OnlyEnterAndSpaceReachTheForm) {
  EXPECT_EQ(KeyOf(VK_RETURN), TKey::Enter);
  EXPECT_EQ(KeyOf(VK_SPACE), TKey::Space);
  // A letter and the keys of system shortcuts must give an empty result, not some default key.
  for (WPARAM other :
       {WPARAM(VK_ESCAPE), WPARAM(VK_TAB), WPARAM('A'), WPARAM(VK_F4), WPARAM(VK_MENU)}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(KeyOf(other));
  }
}

TEST(WindowMessagesTest, ScaleOfDpi) {
  struct Case {
    UINT dpi;
    float scale;
  };
  // The scale is the DPI over 96, as in 168 / 96 = 1.75, and a DPI of 0 counts as scale 1. These
  // quotients are exact in binary, so plain equality needs no tolerance.
  for (const Case c : {Case{96, 1}, Case{120, 1.25f}, Case{144, 1.5f}, Case{168, 1.75f},
                       Case{192, 2}, Case{288, 3}, Case{0, 1}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(ScaleOfDpi(c.dpi), c.scale);
  }
}

TEST(WindowMessagesTest, FirstShowCommandOfTheStartupInformation) {
  struct Case {
    DWORD flags;
    WORD show;
    int expected;
  };
  // Maximized and minimized without activation pass through, whereas the default, minimized and
  // hidden commands fall back to a normal window. The row with two flags shows that the flag is
  // tested as a bit, not by equality.
  const Case cases[] = {
      {STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
      {STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
      {STARTF_USESHOWWINDOW, SW_SHOWNORMAL, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_SHOWDEFAULT, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_SHOWMINIMIZED, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_HIDE, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
      // Without the flag the word means nothing.
      {0, SW_SHOWMAXIMIZED, SW_SHOWNORMAL},
      {STARTF_USESTDHANDLES, SW_SHOWMINNOACTIVE, SW_SHOWNORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags << ", show " << c.show);
    EXPECT_EQ(FirstShowCommand(c.flags, c.show), c.expected);
  }
}

TEST(WindowMessagesTest, StyleBackgroundByWindowsVersion) {
  struct Case {
    DWORD major, minor;
    TAlphaColor background;
  };
  // The minor number decides only within major 6: 10.0 has a smaller minor than 6.1 and still
  // takes the newer colour.
  const Case cases[] = {
      {6, 1, 0xFFF4F4F4},   // Windows 7
      {6, 0, 0xFFF4F4F4},   // older still: the oldest style there is
      {6, 2, 0xFFF0F0F0},   // Windows 8
      {6, 3, 0xFFF0F0F0},   // Windows 8.1
      {10, 0, 0xFFF0F0F0},  // Windows 10 and 11
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.major << "." << c.minor);
    EXPECT_EQ(StyleBackgroundOf(c.major, c.minor), c.background);
  }
  // The running system is one of them; RtlGetVersion tells even without a manifest entry.
  const TAlphaColor running = RunningStyleBackground();
  EXPECT_TRUE(running == 0xFFF0F0F0 || running == 0xFFF4F4F4) << std::hex << running;
}

// Windows may report 0 or 1 for the hardware's default rate, which is no frequency, so both map to
// 0.
TEST(WindowMessagesTest, RefreshRateOfADisplayMode) {
  EXPECT_EQ(RefreshRateOf(0), 0);
  EXPECT_EQ(RefreshRateOf(1), 0);
  EXPECT_EQ(RefreshRateOf(60), 60);
  EXPECT_EQ(RefreshRateOf(144), 144);
}

}  // namespace
}  // namespace ui::win32
