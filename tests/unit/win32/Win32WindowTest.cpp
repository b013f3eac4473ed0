// The Win32 backend on real windows of the program's own form: the window procedure gets the
// messages the system would send (some, such as a change of DPI, never come under Wine), and the
// loop's wait, tick and watched handles run for real.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Environment.h"
#include "Unit1.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/win32/DibPresenter.h"
#include "ui/backends/win32/Win32Platform.h"
#include "ui/backends/win32/Win32Window.h"
#include "ui/backends/win32/WindowDpi.h"
#include "ui/backends/win32/WindowMessages.h"
#include "ui/stream/FormLoader.h"

namespace ui::win32 {
namespace {

LPARAM PackPoint(int x, int y) {
  return LPARAM(DWORD(WORD(SHORT(x))) | (DWORD(WORD(SHORT(y))) << 16));
}

// A process on the Win32 platform with the program's form read from its resource, its window
// made and hidden unless the test shows it.
class TWindowFixture {
 public:
  explicit TWindowFixture(const char* scaleOverride = nullptr) {
    testing_support::SetEnvironment("BRINDLOW_SCALE", scaleOverride);
    context_.emplace(CreatePlatform(), "Brindlow");
    testing_support::SetEnvironment("BRINDLOW_SCALE", nullptr);
    form = std::make_unique<TForm1>();
    form->CreateWindow();
    stream::ReadComponentResource(*form);
    // Whatever the system queued while the window was made is not the test's.
    Drain();
  }
  ~TWindowFixture() {
    form.reset();
    context_.reset();
  }

  IPlatform& Platform() { return context_->Platform(); }
  TWin32Window& Window() { return *static_cast<TWin32Window*>(form->Window()); }
  HWND Handle() { return Window().Handle(); }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(Handle(), message, wParam, lParam);
  }
  void MoveTo(int x, int y) { Send(WM_MOUSEMOVE, 0, PackPoint(x, y)); }
  RECT ClientRect() {
    RECT r{};
    GetClientRect(Handle(), &r);
    return r;
  }
  void Drain() {
    while (Platform().ProcessMessage() == TMessageResult::Dispatched) {
    }
  }

  std::unique_ptr<TForm1> form;

 private:
  std::optional<TProcessContext> context_;
};

TEST(Win32WindowTest, TheClientAreaIsTheFormsLogicalSizeAtTheWindowsScale) {
  struct Case {
    const char* scaleOverride;
    float scale;
  };
  // Without an override the scale is the window's DPI's; a test display runs at 96.
  for (const Case c : {Case{nullptr, 0}, Case{"1.5", 1.5f}, Case{"2", 2}}) {
    SCOPED_TRACE(c.scaleOverride ? c.scaleOverride : "the window's DPI");
    TWindowFixture f(c.scaleOverride);
    const float scale = c.scaleOverride ? c.scale : ScaleOfDpi(DpiOfWindow(f.Handle()));
    EXPECT_EQ(f.Window().ScaleFactor(), scale);
    const RECT client = f.ClientRect();
    EXPECT_EQ(client.right, int(640 * scale));
    EXPECT_EQ(client.bottom, int(480 * scale));
    EXPECT_EQ(f.form->ClientWidth(), 640);
    EXPECT_EQ(f.form->ClientHeight(), 480);
    wchar_t title[32]{};
    GetWindowTextW(f.Handle(), title, 32);
    EXPECT_EQ(std::wstring(title), L"Brindlow");
    // Made hidden; the form's first show opens it.
    EXPECT_FALSE(IsWindowVisible(f.Handle()));
    EXPECT_EQ(f.form->StyleBackground(), RunningStyleBackground());
  }
}

TEST(Win32WindowTest, ADpiChangeTakesTheSuggestedRectangleAndTheNewScale) {
  TWindowFixture f;
  ASSERT_EQ(f.Window().ScaleFactor(), 1.0f);
  RECT outer{};
  GetWindowRect(f.Handle(), &outer);
  const RECT client = f.ClientRect();
  const int frameWidth = (outer.right - outer.left) - client.right;
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  // As the system suggests it for the window at 144 dpi: the same logical size, moved a little.
  RECT suggested{outer.left + 10, outer.top + 20, outer.left + 10 + 960 + frameWidth,
                 outer.top + 20 + 720 + frameHeight};
  f.Send(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

  EXPECT_EQ(f.Window().ScaleFactor(), 1.5f);
  RECT now{};
  GetWindowRect(f.Handle(), &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  EXPECT_EQ(f.ClientRect().right, 960);
  EXPECT_EQ(f.ClientRect().bottom, 720);
  EXPECT_EQ(f.form->ClientWidth(), 640);
  EXPECT_EQ(f.form->ClientHeight(), 480);
  // The whole client area is painted anew at the new scale.
  ASSERT_EQ(f.form->DirtyRects().size(), 1u);
  EXPECT_EQ(f.form->DirtyRects()[0], f.form->ClientRect());
  // Hover sees whole logical pixels at the new scale: physical (301, 300) is logical (201, 200).
  f.MoveTo(301, 300);
  EXPECT_EQ(f.form->Hovered(), f.form->Rectangle2);
  EXPECT_TRUE(f.form->Rectangle2->IsMouseOver());
}

TEST(Win32WindowTest, AScaleOfTheUsersOwnOutlastsADpiChange) {
  TWindowFixture f("2");
  RECT outer{};
  GetWindowRect(f.Handle(), &outer);
  RECT suggested{outer.left + 5, outer.top + 5, outer.left + 5 + 900, outer.top + 5 + 700};
  f.Send(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(f.Window().ScaleFactor(), 2.0f);
  EXPECT_EQ(f.ClientRect().right, 1280);
  EXPECT_EQ(f.ClientRect().bottom, 960);
  RECT now{};
  GetWindowRect(f.Handle(), &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(f.form->ClientWidth(), 640);
}

TEST(Win32WindowTest, ResizesRealignTheFormAndMinimisingKeepsItsSize) {
  TWindowFixture f;
  RECT outer{};
  GetWindowRect(f.Handle(), &outer);
  SetWindowPos(f.Handle(), nullptr, 0, 0, outer.right - outer.left + 100,
               outer.bottom - outer.top + 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(f.form->ClientWidth(), 740);
  EXPECT_EQ(f.form->ClientHeight(), 520);
  EXPECT_EQ(f.form->Layout1->Width(), 740);
  EXPECT_EQ(f.form->Circle1->Position().X(), 8);
  // A minimised window reports a client area of nothing.
  f.Send(WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(f.form->ClientWidth(), 740);
  EXPECT_EQ(f.form->Layout1->Width(), 740);
}

TEST(Win32WindowTest, MovesAndTheLeaveRunTheFormsHoverSequences) {
  TWindowFixture f;
  f.MoveTo(13, 128);
  EXPECT_EQ(f.form->Hovered(), f.form->Circle1);
  EXPECT_TRUE(f.form->Circle1->IsMouseOver());
  // The enter handler started the circle's animations, and with them the tick.
  EXPECT_TRUE(f.Platform().TimerActive());
  f.MoveTo(200, 200);
  EXPECT_EQ(f.form->Hovered(), f.form->Rectangle2);
  EXPECT_FALSE(f.form->Circle1->IsMouseOver());
  // The hidden window is under no pointer: the leave is real.
  f.Send(WM_MOUSELEAVE);
  EXPECT_EQ(f.form->Hovered(), nullptr);
  EXPECT_FALSE(f.form->Rectangle2->IsMouseOver());
}

TEST(Win32WindowTest, TheCaptureIsHeldExactlyWhileAControlOfTheFormHoldsThePointer) {
  TWindowFixture f;
  // A press on a shape captures nothing: none of them keeps the pointer.
  f.MoveTo(76, 128);
  f.Send(WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(76, 128));
  EXPECT_EQ(GetCapture(), nullptr);
  f.Send(WM_LBUTTONUP, 0, PackPoint(76, 128));

  for (UINT press : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONDBLCLK)}) {
    SCOPED_TRACE(press);
    f.MoveTo(40, 25);
    ASSERT_EQ(f.form->Hovered(), f.form->Button);
    f.Send(press, MK_LBUTTON, PackPoint(40, 25));
    EXPECT_EQ(f.form->Captured(), f.form->Button);
    EXPECT_EQ(GetCapture(), f.Handle());
    // While captured, moves come from outside the client area too: crossing the edge is a leave.
    f.MoveTo(-30, 25);
    EXPECT_EQ(f.form->Hovered(), nullptr);
    f.MoveTo(76, 128);
    EXPECT_EQ(f.form->Hovered(), nullptr);
    f.Send(WM_LBUTTONUP, 0, PackPoint(76, 128));
    EXPECT_EQ(f.form->Captured(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(f.form->Hovered(), nullptr);
    // After the release the next move is processed, even at the same place.
    f.MoveTo(76, 128);
    EXPECT_EQ(f.form->Hovered(), f.form->Circle1);
    f.Send(WM_MOUSELEAVE);
  }
}

TEST(Win32WindowTest, TheCapturesEndOutsideTheWindowIsALeave) {
  TWindowFixture f;
  f.MoveTo(40, 25);
  f.Send(WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(40, 25));
  ASSERT_EQ(GetCapture(), f.Handle());
  ASSERT_EQ(f.form->Hovered(), f.form->Button);
  // Released over the button, but the system's pointer is not over the hidden window: no leave
  // will be reported for it, so the end of the capture is the leave.
  f.Send(WM_LBUTTONUP, 0, PackPoint(40, 25));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(f.form->Hovered(), nullptr);
  EXPECT_FALSE(f.form->Button->IsMouseOver());
}

TEST(Win32WindowTest, CloseGoesToTheFormAndKeysToItsFocusedControl) {
  TWindowFixture f;
  int terminations = 0;
  f.form->SetTerminateHook([&] { ++terminations; });
  f.Send(WM_CLOSE);
  EXPECT_EQ(terminations, 1);
  // The window stays: the form, not the system, decides what a close does.
  EXPECT_TRUE(IsWindow(f.Handle()));

  int clicks = 0;
  f.form->Button->OnClick = [&](TObject*) { ++clicks; };
  f.form->SetFocused(f.form->Button);
  f.Send(WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(clicks, 0);
  f.Send(WM_KEYDOWN, VK_RETURN, 0);
  f.Send(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(clicks, 2);
}

TEST(Win32WindowTest, AnExceptionOfAHandlerLeavesProcessMessageAndTheLoopGoesOn) {
  TWindowFixture f;
  f.form->Circle1->OnMouseEnter = [](TObject*) { throw std::runtime_error("the handler failed"); };
  PostMessageW(f.Handle(), WM_MOUSEMOVE, 0, PackPoint(76, 128));
  try {
    f.Platform().ProcessMessage();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "the handler failed");
  }
  EXPECT_EQ(f.form->Hovered(), f.form->Circle1);
  // Thrown once: the next message is an ordinary one.
  PostMessageW(f.Handle(), WM_MOUSEMOVE, 0, PackPoint(200, 200));
  EXPECT_EQ(f.Platform().ProcessMessage(), TMessageResult::Dispatched);
  EXPECT_EQ(f.form->Hovered(), f.form->Rectangle2);
}

TEST(Win32WindowTest, TheQuitMessageQueuesBehindPendingMessages) {
  TWindowFixture f;
  PostMessageW(f.Handle(), WM_MOUSEMOVE, 0, PackPoint(200, 200));
  f.Platform().PostQuitMessage();
  EXPECT_EQ(f.Platform().ProcessMessage(), TMessageResult::Dispatched);
  EXPECT_EQ(f.form->Hovered(), f.form->Rectangle2);
  EXPECT_EQ(f.Platform().ProcessMessage(), TMessageResult::Quit);
}

TEST(Win32WindowTest, TicksComeThroughTheLoopNeverEarlyUntilStopped) {
  TWindowFixture f;
  IPlatform& platform = f.Platform();
  int ticks = 0;
  const double start = platform.Now();
  platform.StartTimer(10, [&] { ++ticks; });
  EXPECT_TRUE(platform.TimerActive());
  while (ticks < 3)
    if (platform.ProcessMessage() == TMessageResult::None) platform.WaitMessage();
  // The third tick is due 30 ms after the start, on the period's grid.
  EXPECT_GE(platform.Now() - start, 0.030 - 1e-6);
  platform.StopTimer();
  EXPECT_FALSE(platform.TimerActive());
  // Stopped, the wait ends for a message and for nothing else.
  PostMessageW(f.Handle(), WM_NULL, 0, 0);
  platform.WaitMessage();
  EXPECT_EQ(platform.ProcessMessage(), TMessageResult::Dispatched);
  EXPECT_EQ(ticks, 3);
}

TEST(Win32WindowTest, AWatchedHandleEndsTheWaitAndRunsItsCallback) {
  TWindowFixture f;
  IPlatform& platform = f.Platform();
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  const int descriptor = int(reinterpret_cast<std::intptr_t>(event));
  int calls = 0;
  platform.WatchDescriptor(descriptor, [&] {
    ++calls;
    ResetEvent(event);
  });
  EXPECT_EQ(platform.ProcessMessage(), TMessageResult::None);
  SetEvent(event);
  // Would sleep for good if the wait did not include the handle.
  platform.WaitMessage();
  EXPECT_EQ(platform.ProcessMessage(), TMessageResult::Dispatched);
  EXPECT_EQ(calls, 1);
  platform.UnwatchDescriptor(descriptor);
  SetEvent(event);
  EXPECT_EQ(platform.ProcessMessage(), TMessageResult::None);
  EXPECT_EQ(calls, 1);
  CloseHandle(event);
}

TEST(Win32WindowTest, TheShownWindowShowsTheFormsPixels) {
  TWindowFixture f;
  f.form->Show();
  ASSERT_TRUE(IsWindowVisible(f.Handle()));
  f.Drain();
  HDC dc = GetDC(f.Handle());
  ASSERT_NE(dc, nullptr);
  // COLORREF is 0x00BBGGRR.
  const COLORREF background = GetPixel(dc, 600, 400);
  const COLORREF circle = GetPixel(dc, 76, 128);
  ReleaseDC(f.Handle(), dc);
  const TAlphaColor style = f.form->StyleBackground();
  EXPECT_EQ(background, RGB((style >> 16) & 0xFF, (style >> 8) & 0xFF, style & 0xFF));
  EXPECT_EQ(circle, RGB(0, 0, 0xFF));
}

TEST(Win32WindowTest, TheImageIsTopDownWithTheColoursWhereGdiReadsThem) {
  TWindowFixture f;
  TDibPresenter presenter(f.Handle());
  const TImageView image = presenter.Image(4, 3);
  ASSERT_FALSE(image.IsEmpty());
  EXPECT_EQ(image.stride, 16);
  EXPECT_EQ(image.At(3, 2), 0u);  // a new image is blank
  image.At(0, 0) = 0xFFFF0000;    // red, top left
  image.At(3, 2) = 0xFF0000FF;    // blue, bottom right
  EXPECT_FALSE(presenter.HoldsWholeFrame());

  // Blitted into a bitmap of GDI's own and read back there.
  HDC screen = GetDC(nullptr);
  HDC target = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
  HGDIOBJ old = SelectObject(target, bitmap);
  presenter.Blit(target, RECT{0, 0, 4, 3});
  EXPECT_EQ(GetPixel(target, 0, 0), RGB(0xFF, 0, 0));
  EXPECT_EQ(GetPixel(target, 3, 2), RGB(0, 0, 0xFF));
  EXPECT_EQ(GetPixel(target, 1, 1), RGB(0, 0, 0));
  SelectObject(target, old);
  DeleteObject(bitmap);
  DeleteDC(target);
  ReleaseDC(nullptr, screen);

  // The same size keeps the frame; a present of all of it makes it whole.
  EXPECT_EQ(presenter.Image(4, 3).At(0, 0), 0xFFFF0000u);
  const render::TRectI all{0, 0, 4, 3};
  presenter.Invalidate({&all, 1});
  EXPECT_TRUE(presenter.HoldsWholeFrame());
  // A new size is a new, blank image.
  const TImageView larger = presenter.Image(5, 3);
  EXPECT_EQ(larger.At(0, 0), 0u);
  EXPECT_FALSE(presenter.HoldsWholeFrame());
}

}  // namespace
}  // namespace ui::win32
