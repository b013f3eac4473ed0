#pragma once
// The native window of one form over the Win32 API: a top-level window with a sizeable frame whose
// client area is the form's size in logical pixels at the window's DPI, painted from a DIB section
// at most once per refresh of the display, and the translation of its messages into the form's
// pointer, button, key, size, scale and close notifications.

#include "ui/backends/win32/SystemHeaders.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/backends/common/FrameLog.h"
#include "ui/backends/common/FramePacer.h"
#include "ui/backends/win32/DibPresenter.h"
#include "ui/backends/win32/DispatchErrors.h"
#include "ui/backends/win32/WindowMessages.h"
#include "ui/base/Color.h"
#include "ui/platform/Platform.h"
#include "ui/render/Areas.h"

namespace ui {
class TForm;
}

namespace ui::win32 {

// What the windows of one platform share.
struct TWindowServices {
  TDispatchErrors& errors;
  backends::TFrameLog& frameLog;
  // BRINDLOW_SCALE: physical pixels per logical pixel for every window, whatever the DPI.
  std::optional<float> scaleOverride;
  // The background of the running system's style.
  TAlphaColor styleBackground;
  // The command of the first show; every later window opens normal.
  std::function<int()> takeShowCommand;
  // Runs the tick and paints while a loop of the system's own holds the thread (the frame being
  // dragged or sized, the system menu open).
  std::function<void()> modalPass;
};

class TWin32Window : public IWindow {
 public:
  // The window's class, registered by the platform for as long as it lives.
  static constexpr const wchar_t* kClassName = L"BrindlowForm";
  static constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
  static constexpr DWORD kExStyle = 0;
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Creates the window hidden, where and as large as the system puts new windows, and enters it
  // into `registry` (the platform's live windows) until it is destroyed or detached. Throws with
  // the system's error when the window cannot be made.
  TWin32Window(TForm& form, std::vector<TWin32Window*>& registry, const TWindowServices& services);
  ~TWin32Window() override;
  TWin32Window(const TWin32Window&) = delete;
  TWin32Window& operator=(const TWin32Window&) = delete;

  void SetCaption(std::string_view caption) override;
  void SetClientSize(int width, int height) override;
  float ScaleFactor() const override { return scale_; }
  // The first show opens the window with the start-up show command and its first frame.
  void Show() override;
  // The marked areas are painted when the loop runs out of messages (TWin32Platform::PaintPending).
  void Invalidate() override {}

  TForm& Form() const { return form_; }
  // Null once detached.
  HWND Handle() const { return window_; }
  bool Shown() const { return shown_; }
  // Shown and not minimised: a minimised window keeps its marked areas for its restore.
  bool CanPaint() const;

  // Paints the form's marked areas into the window's image and presents them. Returns the number
  // of pixels presented; 0 when nothing was.
  std::int64_t Paint();
  // Whether a frame presented now keeps to one per refresh of the display.
  bool ReadyToPresent(backends::TFramePacer::TClock::time_point now) const {
    return pacer_.Ready(now);
  }
  std::optional<backends::TFramePacer::TClock::time_point> NextPresent() const {
    return pacer_.NextPresent();
  }

  // The work of one message for this window; what it throws, WindowProc keeps (TDispatchErrors).
  // The form's handlers run inside it and may destroy the form and with it this window: nothing of
  // the window is used after the form was called.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // The platform shuts down before the form: the window goes now, the IWindow stays inert.
  void Detach();

 private:
  void PointerMoved(LPARAM lParam);
  void PointerLeft();
  void Button(TButtonMessage button, LPARAM lParam);
  void CaptureEnded();
  // Takes or releases the capture as the form's capturing control comes and goes.
  void FollowCapture();
  // Asks for WM_MOUSELEAVE when the pointer leaves the client area, unless asked already.
  void TrackLeave();
  // Whether the pointer, at `screen`, is over this window's client area and nothing covers it.
  bool PointerInClient(POINT screen) const;
  // The client area has a new physical size, or (`rescaled`) the scale changed.
  void Resized(bool rescaled);
  void DpiChanged(UINT dpi, const RECT& suggested);
  // Gives the client area `width` x `height` physical pixels, the top-left corner of the window
  // at `position` if given. The frame is the system's at the window's DPI; where the system draws
  // it otherwise (Wine keeps the frame of its own DPI), the size is put right once more.
  void SizeClientTo(int width, int height, std::optional<POINT> position = std::nullopt);
  void UpdateRefreshRate();
  void OnPaint();
  std::vector<render::TRectI> PaintIntoImage();
  // What a paint begun at `begun` presented.
  void NoteFramePresented(const std::vector<render::TRectI>& painted,
                          backends::TFramePacer::TClock::time_point begun);

  TForm& form_;
  std::vector<TWin32Window*>* registry_;
  TWindowServices services_;
  HWND window_ = nullptr;
  std::unique_ptr<TDibPresenter> presenter_;
  backends::TFramePacer pacer_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  float scale_ = 1;
  // The logical client size the form last asked for; a physical size that this size makes at the
  // window's scale brings back exactly this size.
  int askedWidth_ = 0, askedHeight_ = 0;
  bool sizeAsked_ = false;
  // The physical client size at the last WM_SIZE.
  int physicalWidth_ = 0, physicalHeight_ = 0;
  bool shown_ = false;
  bool detached_ = false;

  // A window that appears under a resting pointer is sent a move: until the pointer really moves,
  // a move to where it rested at the show is not one.
  bool ignoreRestingPointer_ = false;
  POINT pointerAtShow_{};
  // WM_MOUSELEAVE has been asked for and has not come yet.
  bool tracking_ = false;
  // The window holds the capture for the form's capturing control.
  bool capturing_ = false;
  // A loop of the system's own runs (WM_ENTERSIZEMOVE, WM_ENTERMENULOOP).
  bool inModalLoop_ = false;
};

}  // namespace ui::win32
