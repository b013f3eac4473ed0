#include "ui/backends/win32/Win32Platform.h"

#include "ui/backends/win32/SystemHeaders.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/backends/common/DisplayScale.h"
#include "ui/backends/common/FrameLog.h"
#include "ui/backends/common/FramePacer.h"
#include "ui/backends/common/TickTimer.h"
#include "ui/backends/win32/ComApartment.h"
#include "ui/backends/win32/DispatchErrors.h"
#include "ui/backends/win32/WaitableTimer.h"
#include "ui/backends/win32/Win32Window.h"
#include "ui/backends/win32/WindowMessages.h"
#include "ui/base/win32/Utf16.h"
#include "ui/platform/DescriptorWatch.h"
#include "ui/render/Renderer.h"
#include "ui/scene/Form.h"
#include "ui/text/UiFont.h"

namespace ui::win32 {

using backends::ScaleOverrideFromEnvironment;
using backends::TFrameLog;
using backends::TTickTimer;

namespace {

// The class of the forms' windows, registered for the life of the platform.
class TWindowClass {
 public:
  TWindowClass() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // Double clicks come as messages of their own, which the form counts like the SDL backend's.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TWin32Window::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    // The program's icon at the sizes the title bar and the taskbar want; the system's own where
    // the program has none.
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */);
    // No background brush: every pixel comes from the window's image.
    wc.hbrBackground = nullptr;
    wc.lpszClassName = TWin32Window::kClassName;
    if (!RegisterClassExW(&wc))
      throw std::runtime_error(SystemError("Cannot register the window class"));
  }
  ~TWindowClass() { UnregisterClassW(TWin32Window::kClassName, GetModuleHandleW(nullptr)); }
  TWindowClass(const TWindowClass&) = delete;
  TWindowClass& operator=(const TWindowClass&) = delete;
};

HANDLE AsHandle(int descriptor) {
  // A kernel handle is a 32-bit value sign-extended to a pointer, which is how it was narrowed into
  // the int (ui/platform/DescriptorReady.h).
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor));
}

class TWin32Platform : public IPlatform {
 public:
  TWin32Platform();
  ~TWin32Platform() override;

  double Now() override;
  void StartTimer(int periodMs, std::function<void()> onTick) override;
  void StopTimer() override;
  bool TimerActive() const override { return timer_.Active(); }

  std::unique_ptr<IWindow> CreateFormWindow(TForm& form) override;
  TMessageResult ProcessMessage() override;
  void PaintPending() override;
  void WaitMessage() override;
  void PostQuitMessage() override;
  void ShowMessage(TMessageKind kind, std::string_view title, std::string_view text) override;
  void WatchDescriptor(int fd, std::function<void()> onReadable) override;
  void UnwatchDescriptor(int fd) override { watches_.Remove(fd); }

 private:
  // The tick and the paints that a loop of the system's own lets through (TWindowServices).
  void ModalPass();
  TWin32Window* MainWindow() const;
  // When the first window with marked areas may present them, if the wait must end for it.
  std::optional<TTickTimer::TClock::time_point> PaintDue() const;
  int TakeShowCommand();

  TComApartment com_;
  TWindowClass windowClass_;
  TDispatchErrors errors_;
  TFrameLog frameLog_;
  std::optional<float> scaleOverride_;
  TAlphaColor styleBackground_;
  LARGE_INTEGER clockStart_{};
  LARGE_INTEGER clockFrequency_{};
  TTickTimer timer_;
  TWaitableTimer wake_;
  // The system's timer interrupt at 1 ms while the tick runs, where the wake-up timer is not of
  // high resolution.
  std::optional<TTimerResolution> resolution_;
  bool showCommandTaken_ = false;
  std::vector<TWin32Window*> windows_;
  TDescriptorWatch watches_;
};

TWin32Platform::TWin32Platform()
    : scaleOverride_(ScaleOverrideFromEnvironment("Brindlow")),
      styleBackground_(RunningStyleBackground()) {
  render::DefaultRenderer();  // a bad BRINDLOW_RENDER is a start-up error
  text::PreloadUiFont();
  QueryPerformanceFrequency(&clockFrequency_);
  QueryPerformanceCounter(&clockStart_);
  // A missing font is a start-up error, not one of every paint.
  text::UiFont();
}

TWin32Platform::~TWin32Platform() {
  StopTimer();
  // Forms that outlive the platform keep an inert window.
  for (TWin32Window* w : std::vector<TWin32Window*>(windows_)) w->Detach();
  windows_.clear();
  frameLog_.Write();
}

double TWin32Platform::Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const std::uint64_t ticks = std::uint64_t(now.QuadPart - clockStart_.QuadPart);
  const std::uint64_t frequency = std::uint64_t(clockFrequency_.QuadPart);
  // Whole seconds and the remainder apart, so that the fraction survives months of uptime.
  return double(ticks / frequency) + double(ticks % frequency) / double(frequency);
}

void TWin32Platform::StartTimer(int periodMs, std::function<void()> onTick) {
  if (!wake_.HighResolution() && !resolution_) resolution_.emplace();
  timer_.Start(periodMs, std::move(onTick));
}

void TWin32Platform::StopTimer() {
  timer_.Stop();
  wake_.Cancel();
  resolution_.reset();
}

int TWin32Platform::TakeShowCommand() {
  if (std::exchange(showCommandTaken_, true)) return SW_SHOWNORMAL;
  return FirstShowCommand();
}

std::unique_ptr<IWindow> TWin32Platform::CreateFormWindow(TForm& form) {
  const TWindowServices services{errors_,
                                 frameLog_,
                                 scaleOverride_,
                                 styleBackground_,
                                 [this] { return TakeShowCommand(); },
                                 [this] { ModalPass(); }};
  return std::make_unique<TWin32Window>(form, windows_, services);
}

TWin32Window* TWin32Platform::MainWindow() const {
  for (TWin32Window* w : windows_)
    if (w->Form().IsMainForm()) return w;
  return nullptr;
}

TMessageResult TWin32Platform::ProcessMessage() {
  // A tick that is due comes first: before a message posted since, and before input still queued,
  // so that a flood of input cannot hold an animation up.
  if (timer_.Due(TTickTimer::TClock::now())) {
    timer_.Deliver();
    return TMessageResult::Dispatched;
  }
  if (watches_.DispatchReady()) return TMessageResult::Dispatched;
  MSG message;
  // Messages sent from elsewhere are handled inside PeekMessageW itself.
  const BOOL got = PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
  errors_.Rethrow();
  if (!got) return TMessageResult::None;
  if (message.message == WM_QUIT) return TMessageResult::Quit;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  errors_.Rethrow();
  return TMessageResult::Dispatched;
}

void TWin32Platform::PaintPending() {
  const TTickTimer::TClock::time_point now = TTickTimer::TClock::now();
  // By index: painting cannot create or destroy windows, and should it ever, an index stays valid.
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    TWin32Window* w = windows_[i];
    // A window that presented within this refresh keeps its marked areas for the next: the wait
    // ends in time for it.
    if (!w->CanPaint() || !w->Form().NeedsPaint() || !w->ReadyToPresent(now)) continue;
    w->Paint();
  }
}

std::optional<TTickTimer::TClock::time_point> TWin32Platform::PaintDue() const {
  std::optional<TTickTimer::TClock::time_point> due;
  for (TWin32Window* w : windows_) {
    if (!w->CanPaint() || !w->Form().NeedsPaint()) continue;
    if (const auto next = w->NextPresent(); next && (!due || *next < *due)) due = next;
  }
  return due;
}

void TWin32Platform::ModalPass() {
  if (timer_.Due(TTickTimer::TClock::now())) timer_.Deliver();
  PaintPending();
}

void TWin32Platform::WaitMessage() {
  // Sleeps until a message arrives, a watched handle is signalled, or the next tick or frame is
  // due; ProcessMessage takes whichever it was. The timer is armed for the due time and cancelled
  // when nothing is due, so that an idle loop sleeps until a message comes.
  for (;;) {
    const TTickTimer::TClock::time_point now = TTickTimer::TClock::now();
    const std::optional<TTickTimer::TClock::time_point> paintDue =
        backends::FrameWake(PaintDue(), timer_.NextDue(), timer_.Period());
    if (timer_.Due(now) || (paintDue && now >= *paintDue)) return;
    std::optional<TTickTimer::TClock::time_point> wake = timer_.NextDue();
    if (paintDue && (!wake || *paintDue < *wake)) wake = paintDue;

    std::vector<HANDLE> handles;
    handles.reserve(watches_.Descriptors().size() + 1);
    for (int fd : watches_.Descriptors()) handles.push_back(AsHandle(fd));
    if (wake) {
      wake_.Arm(*wake - now);
      handles.push_back(wake_.Handle());
    } else {
      wake_.Cancel();
    }
    // MWMO_INPUTAVAILABLE: messages that an earlier look at the queue saw but left end the wait
    // too.
    const DWORD result = MsgWaitForMultipleObjectsEx(DWORD(handles.size()),
                                                     handles.empty() ? nullptr : handles.data(),
                                                     INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result == WAIT_FAILED) throw std::runtime_error(SystemError("Cannot wait for messages"));
    // The wake-up timer: the tick or a frame is due, or due in a moment.
    if (wake && result == WAIT_OBJECT_0 + handles.size() - 1) continue;
    return;
  }
}

void TWin32Platform::PostQuitMessage() {
  // WM_QUIT comes out of the queue once the messages posted before it have.
  ::PostQuitMessage(0);
}

void TWin32Platform::ShowMessage(TMessageKind kind, std::string_view title, std::string_view text) {
  TWin32Window* owner = MainWindow();
  if (!owner && !windows_.empty()) owner = windows_.front();
  HWND ownerWindow = owner && owner->Shown() ? owner->Handle() : nullptr;
  const UINT icon = kind == TMessageKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
  // Without an owner the box still keeps the program's other windows from input while it shows.
  const UINT modality = ownerWindow ? MB_APPLMODAL : MB_TASKMODAL;
  if (MessageBoxW(ownerWindow, ToUtf16(text).c_str(), ToUtf16(title).c_str(),
                  MB_OK | icon | modality) == 0)
    std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(text.size()),
                 text.data());
}

void TWin32Platform::WatchDescriptor(int fd, std::function<void()> onReadable) {
  // The wait takes at most MAXIMUM_WAIT_OBJECTS handles, one of them the wake-up timer.
  const auto& watched = watches_.Descriptors();
  const bool known = std::find(watched.begin(), watched.end(), fd) != watched.end();
  if (!known && watched.size() + 1 >= MAXIMUM_WAIT_OBJECTS)
    throw std::length_error("Cannot watch more than " + std::to_string(MAXIMUM_WAIT_OBJECTS - 1) +
                            " handles at once");
  watches_.Add(fd, std::move(onReadable));
}

}  // namespace

std::unique_ptr<IPlatform> CreatePlatform(const std::string&) {
  return std::make_unique<TWin32Platform>();
}

}  // namespace ui::win32
