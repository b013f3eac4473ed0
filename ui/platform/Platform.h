#pragma once
// The seams between the platform and the window system. Everything that touches time or the
// outside world goes through these interfaces; the SDL backend implements them for real, the
// headless backend deterministically for tests.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace ui {

class TForm;

enum class TMessageKind { Error, Information };
enum class TMessageResult { None, Dispatched, Quit };

// The native window of one form. Sizes are logical pixels; the window multiplies them by its
// scale factor.
class IWindow {
 public:
  virtual ~IWindow() = default;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void SetClientSize(int width, int height) = 0;
  // Physical pixels per logical pixel of the display that shows the window (1 when unknown).
  virtual float ScaleFactor() const = 0;
  // First show: the window goes where the window system puts new windows.
  virtual void Show() = 0;
  // The form has marked areas; they are painted at the next idle pass of the message loop.
  virtual void Invalidate() = 0;
};

class IPlatform {
 public:
  virtual ~IPlatform() = default;

  // Monotonic clock, seconds.
  virtual double Now() = 0;

  // The periodic tick: `onTick` runs on the GUI thread, through the message loop, every
  // `periodMs` milliseconds until StopTimer. Nothing wakes the loop while it is stopped.
  virtual void StartTimer(int periodMs, std::function<void()> onTick) = 0;
  virtual void StopTimer() = 0;
  virtual bool TimerActive() const = 0;

  virtual std::unique_ptr<IWindow> CreateFormWindow(TForm& form) = 0;

  // Takes one pending message and dispatches it. Exceptions of the dispatched work propagate.
  virtual TMessageResult ProcessMessage() = 0;
  // Idle work of the window system: paints the marked areas of every window.
  virtual void PaintPending() = 0;
  // Sleeps until a message is pending.
  virtual void WaitMessage() = 0;
  // Queues the quit message behind the messages already pending.
  virtual void PostQuitMessage() = 0;

  // A modal message box with an OK button.
  virtual void ShowMessage(TMessageKind kind, std::string_view title, std::string_view text) = 0;

  // Runs `onReadable` on the GUI thread, through the message loop, whenever `fd` has something to
  // read, until UnwatchDescriptor; the loop's wait ends for it as for any event. For tools that
  // follow files; the program itself watches nothing, and then nothing of this costs anything.
  virtual void WatchDescriptor(int fd, std::function<void()> onReadable) = 0;
  virtual void UnwatchDescriptor(int fd) = 0;
};

// The platform of the current process context (ui/application/ProcessContext.h); every test
// starts a context of its own.
IPlatform& Platform();
// Whether the current context has a platform (a tool that only reads forms may run without one).
bool HasPlatform();

// Calls run at a later pass of the message loop, once the current message has been handled
// (queued releases of finished animations): the posted calls of the current context. Calls posted
// while the queue runs wait for the next pass.
void PostCall(std::function<void()> call);
// Runs the calls posted so far; returns whether there were any.
bool RunPostedCalls();
std::size_t PendingPostedCalls();

}  // namespace ui
