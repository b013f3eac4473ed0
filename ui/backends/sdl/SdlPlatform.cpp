#include "ui/backends/sdl/SdlPlatform.h"

#include "ui/backends/sdl/SdlLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/backends/common/DisplayScale.h"
#include "ui/backends/common/FrameLog.h"
#include "ui/backends/common/TickTimer.h"
#include "ui/backends/sdl/ConnectionShortcuts.h"
#include "ui/backends/sdl/NativeWindow.h"
#include "ui/backends/sdl/SdlWindow.h"
#include "ui/platform/DescriptorWatch.h"
#include "ui/render/Renderer.h"
#include "ui/scene/Form.h"
#include "ui/text/UiFont.h"

namespace ui::sdl {

using backends::ScaleFromDpi;
using backends::ScaleOverrideFromEnvironment;
using backends::TFrameLog;
using backends::TTickTimer;

namespace {

// Without a display SDL falls back to drivers that draw into memory only, where waiting for an
// event is a polling loop: the program would run unseen and keep a core busy until killed. Those
// drivers are for tests, which ask for them by name.
bool HasRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name(driver);
  if (name != "offscreen" && name != "dummy") return true;
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested && std::string(requested).find(name) != std::string::npos;
}

// What the program looked for, in the user's terms: the variables that name a display.
std::string DisplaysTried() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  if ((!wayland || !*wayland) && (!x11 || !*x11))
    return "neither WAYLAND_DISPLAY nor DISPLAY is set";
  std::string tried;
  if (wayland && *wayland) tried = std::string("no Wayland compositor answers at ") + wayland;
  if (x11 && *x11)
    tried += (tried.empty() ? "" : ", ") + std::string("no X server answers at ") + x11;
  return tried;
}

// Sets environment variables for the life of the object and puts the old values back.
class TScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value, 1);
  }
  ~TScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first, it->second->c_str(), 1);
      else
        unsetenv(it->first);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The scale factor of the display a new window opens on: the first one, where SDL puts a window
// whose position is left to the window manager.
float DisplayScale() {
  float diagonal = 0;
  if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0)
    return 1.0f;
  return ScaleFromDpi(diagonal);
}

bool DriverIs(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) == name;
}

// Sets SDL's hints and starts its video subsystem; throws with SDL's message when it cannot.
void StartSdlVideo() {
  // A desktop window, not a game: let the compositor keep compositing it, and the screen saver
  // start as it would beside any other window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The click that activates the window is an ordinary click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Capture is taken and released here, button by button.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // A close request closes the form; whether that ends the program is the application's call.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("Cannot initialise SDL: ") + SDL_GetError());
  // Where SDL's window surface serves on X11 (no shared memory with the server), its pixels in
  // memory: a GL texture adds hundreds of milliseconds to the first frame. Elsewhere SDL's default
  // stays, as it may be the only road to the screen (Wayland has no other for SDL's surface).
  if (DriverIs("x11")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

class TSdlPlatform : public IPlatform {
 public:
  explicit TSdlPlatform(const std::string& appId);
  ~TSdlPlatform() override;

  double Now() override;
  void StartTimer(int periodMs, std::function<void()> onTick) override;
  void StopTimer() override { timer_->Stop(); }
  bool TimerActive() const override { return timer_->Active(); }

  std::unique_ptr<IWindow> CreateFormWindow(TForm& form) override;
  TMessageResult ProcessMessage() override;
  void PaintPending() override;
  void WaitMessage() override;
  void PostQuitMessage() override;
  void ShowMessage(TMessageKind kind, std::string_view title, std::string_view text) override;
  void WatchDescriptor(int fd, std::function<void()> onReadable) override {
    watches_.Add(fd, std::move(onReadable));
  }
  void UnwatchDescriptor(int fd) override { watches_.Remove(fd); }

 private:
  TSdlWindow* WindowOf(std::uint32_t windowId) const;
  TSdlWindow* MainWindow() const;
  TSdlWindow* AnyMadeWindow() const;
  TMessageResult Dispatch(const SDL_Event& event);

  Uint64 clockStart_ = 0;
  Uint64 clockFrequency_ = 1;
  Uint32 quitEvent_ = 0;
  std::unique_ptr<TTickTimer> timer_;
  // On Wayland the window learns its scale from the output that shows it.
  float NewWindowScale() const { return DriverIs("wayland") ? 1.0f : DisplayScale(); }
  // When the first window with marked areas may present them, if the wait must end for it.
  std::optional<TTickTimer::TClock::time_point> PaintDue() const;

  std::optional<float> scaleOverride_;
  std::vector<TSdlWindow*> windows_;
  TFrameLog frameLog_;
  TConnectionShortcuts shortcuts_;
  TDescriptorWatch watches_;
};

TSdlPlatform::TSdlPlatform(const std::string& appId) {
  scaleOverride_ = ScaleOverrideFromEnvironment("Brindlow");
  render::DefaultRenderer();  // a bad BRINDLOW_RENDER is a start-up error, before SDL is loaded
  text::PreloadUiFont();
  LoadSdl();
  InstallX11ErrorFilter();
  {
    // SDL's X11 driver always opens an input method, and that is most of the time its start takes:
    // Xlib parses the locale's whole compose table (thousands of lines), and SDL connects to the
    // session's message bus to look for an input-method service - where there is no bus, the bus
    // library even starts a helper program to find one. There is no text field to type into, so
    // with an empty compose table and a bus address that fails at once, both come to nothing. SDL
    // uses the bus for nothing else this program needs (it would inhibit the screen saver through
    // it, which this program never asks for), and gives up on it for good after the first
    // failure. The process has one thread, so nothing reads the variables while they change.
    TScopedEnvironment environment;
    environment.Set("XCOMPOSEFILE", "/dev/null");
    environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    // The compositor shows the icon and name of the desktop entry whose name is the window's
    // application id, unless the user chose another id.
    if (!appId.empty() && !std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"))
      environment.Set("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str());
    StartSdlVideo();
  }

  if (!HasRealDisplay()) {
    SDL_Quit();
    throw std::runtime_error("No display to open the window on: " + DisplaysTried());
  }
  // There is no text field to type into, so no input method needs to run.
  SDL_StopTextInput();
  // A missing font is a start-up error, not one of every paint.
  text::UiFont();
  quitEvent_ = SDL_RegisterEvents(1);
  if (quitEvent_ == Uint32(-1)) {
    SDL_Quit();
    throw std::runtime_error("Cannot register the program's events with SDL");
  }
  timer_ = std::make_unique<TTickTimer>();
  clockFrequency_ = SDL_GetPerformanceFrequency();
  clockStart_ = SDL_GetPerformanceCounter();
}

TSdlPlatform::~TSdlPlatform() {
  timer_->Stop();
  // Forms that outlive the platform keep an inert window.
  for (TSdlWindow* w : std::vector<TSdlWindow*>(windows_)) w->Detach();
  windows_.clear();
  SDL_Quit();
  frameLog_.Write();
}

double TSdlPlatform::Now() {
  const Uint64 ticks = SDL_GetPerformanceCounter() - clockStart_;
  // Whole seconds and the remainder apart: the counter runs at nanosecond rates, and its count
  // as one double would lose the fraction after a few months of uptime.
  return double(ticks / clockFrequency_) +
         double(ticks % clockFrequency_) / double(clockFrequency_);
}

void TSdlPlatform::StartTimer(int periodMs, std::function<void()> onTick) {
  timer_->Start(periodMs, std::move(onTick));
}

std::unique_ptr<IWindow> TSdlPlatform::CreateFormWindow(TForm& form) {
  return std::make_unique<TSdlWindow>(form, windows_, NewWindowScale(), scaleOverride_, frameLog_);
}

TSdlWindow* TSdlPlatform::WindowOf(std::uint32_t windowId) const {
  // Events without a window carry 0, the id of every window not made yet.
  if (windowId == 0) return nullptr;
  for (TSdlWindow* w : windows_)
    if (w->Id() == windowId) return w;
  return nullptr;
}

// A window whose SDL window exists, to reach the connection to the window system through.
TSdlWindow* TSdlPlatform::AnyMadeWindow() const {
  for (TSdlWindow* w : windows_)
    if (w->Handle()) return w;
  return nullptr;
}

TSdlWindow* TSdlPlatform::MainWindow() const {
  for (TSdlWindow* w : windows_)
    if (w->Form().IsMainForm()) return w;
  return nullptr;
}

TMessageResult TSdlPlatform::ProcessMessage() {
  shortcuts_.PassStarted();
  // A tick that is due comes first: before a message posted since, and before input still queued,
  // so that a flood of input cannot hold an animation up.
  if (timer_->Due(TTickTimer::TClock::now())) {
    timer_->Deliver();
    return TMessageResult::Dispatched;
  }
  if (watches_.DispatchReady()) return TMessageResult::Dispatched;
  SDL_Event event;
  // What is queued already (the events the last wait brought) is taken without asking the X
  // server for more, which costs a few system calls each time; only an empty queue does.
  if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    return Dispatch(event);
  // The last wait found the connection silent until the tick was due: asking it once more would
  // only repeat that at the cost of a dozen system calls, once per frame of an animation. Anything
  // that arrives meanwhile ends the next wait at once.
  if (!shortcuts_.ShouldPoll() || !SDL_PollEvent(&event)) return TMessageResult::None;
  return Dispatch(event);
}

TMessageResult TSdlPlatform::Dispatch(const SDL_Event& event) {
  if (event.type == quitEvent_) return TMessageResult::Quit;
  switch (event.type) {
    case SDL_QUIT:
      // The session or a signal asks the program to end: as if the main window were closed.
      if (TSdlWindow* main = MainWindow()) {
        main->Form().Close();
        break;
      }
      return TMessageResult::Quit;
    case SDL_WINDOWEVENT:
      if (TSdlWindow* w = WindowOf(event.window.windowID)) w->HandleWindowEvent(event.window);
      break;
    case SDL_MOUSEMOTION:
      if (TSdlWindow* w = WindowOf(event.motion.windowID)) w->HandleMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (TSdlWindow* w = WindowOf(event.button.windowID)) w->HandleButton(event.button);
      break;
    case SDL_KEYDOWN:
      if (TSdlWindow* w = WindowOf(event.key.windowID)) w->HandleKey(event.key);
      break;
    default:
      break;
  }
  return TMessageResult::Dispatched;
}

void TSdlPlatform::PaintPending() {
  shortcuts_.PassStarted();
  // By index: painting cannot create or destroy windows, and should it ever, an index stays valid.
  const TTickTimer::TClock::time_point now = TTickTimer::TClock::now();
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    TSdlWindow* w = windows_[i];
    // A window that presented within this refresh keeps its marked areas for the next: the
    // wait ends in time for it.
    if (!w->Shown() || !w->Form().NeedsPaint() || !w->ReadyToPresent(now)) continue;
    // A paint that presented nothing may still have used the connection.
    const bool presented = w->Paint() > 0;
    shortcuts_.Presented(presented && w->PresentsSharedImage());
  }
}

std::optional<TTickTimer::TClock::time_point> TSdlPlatform::PaintDue() const {
  std::optional<TTickTimer::TClock::time_point> due;
  for (TSdlWindow* w : windows_) {
    if (!w->Shown() || !w->Form().NeedsPaint()) continue;
    if (const auto next = w->NextPresent(); next && (!due || *next < *due)) due = next;
  }
  return due;
}

void TSdlPlatform::WaitMessage() {
  // Sleeps until an event arrives or the next tick is due; ProcessMessage takes either. On X11 the
  // wait is on the connection itself, and the events that end it are taken into SDL's queue by
  // ProcessMessage. SDL's own wait counts its time-outs in whole milliseconds of its own clock and
  // may end them a fraction early: either way the wait goes on until the tick is really due.
  // Right after a present, which flushed and read the connection, and after a wait that timed
  // out, reading it again would find nothing: the wait sees whatever arrives since.
  for (;;) {
    const TTickTimer::TClock::time_point now = TTickTimer::TClock::now();
    const std::optional<TTickTimer::TClock::time_point> paintDue =
        backends::FrameWake(PaintDue(), timer_->NextDue(), timer_->Period());
    if (timer_->Due(now) || (paintDue && now >= *paintDue) ||
        SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
      return;
    std::optional<int> ms = timer_->MillisecondsUntilDue(now);
    if (paintDue) {
      const int paintMs =
          int(std::chrono::ceil<std::chrono::milliseconds>(*paintDue - now).count());
      ms = ms ? std::min(*ms, paintMs) : paintMs;
    }
    // On Wayland a frame callback of the compositor ends the wait too; the window's presenter
    // takes it from its own queue at the next paint. Either wait reads the connection itself, so
    // after a quiet time-out the next pass need not ask SDL to read it again.
    if (TSdlWindow* window = AnyMadeWindow()) {
      if (const std::optional<bool> input = WaitForInput(
              window->Handle(), ms ? *ms : -1, shortcuts_.TakeJustRead(), watches_.Descriptors())) {
        shortcuts_.WaitEnded(*input);
        if (*input) return;
        continue;  // timed out: the tick or a frame is due, or due in a moment
      }
    }
    if (!watches_.Empty()) {
      // SDL's own wait cannot include other descriptors: look at them a few times a second.
      constexpr int kWatchPollMs = 50;
      SDL_WaitEventTimeout(nullptr, ms ? std::min(*ms, kWatchPollMs) : kWatchPollMs);
      return;
    }
    if (!ms) {
      SDL_WaitEvent(nullptr);
      return;
    }
    if (SDL_WaitEventTimeout(nullptr, *ms) == 1) return;
  }
}

void TSdlPlatform::PostQuitMessage() {
  SDL_Event event{};
  event.type = quitEvent_;
  if (SDL_PushEvent(&event) != 1)
    throw std::runtime_error(std::string("Cannot post the quit message: ") + SDL_GetError());
}

void TSdlPlatform::ShowMessage(TMessageKind kind, std::string_view title, std::string_view text) {
  const std::string titleText(title), bodyText(text);
  const Uint32 flags =
      kind == TMessageKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  TSdlWindow* parent = MainWindow();
  if (!parent && !windows_.empty()) parent = windows_.front();
  SDL_Window* parentWindow = parent && parent->Shown() ? parent->Handle() : nullptr;
  if (SDL_ShowSimpleMessageBox(flags, titleText.c_str(), bodyText.c_str(), parentWindow) != 0)
    std::fprintf(stderr, "%s: %s\n", titleText.c_str(), bodyText.c_str());
}

}  // namespace

std::unique_ptr<IPlatform> CreatePlatform(const std::string& appId) {
  return std::make_unique<TSdlPlatform>(appId);
}

}  // namespace ui::sdl
