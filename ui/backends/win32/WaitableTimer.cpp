#include "ui/backends/win32/WaitableTimer.h"

#include <timeapi.h>

#include "ui/base/win32/Utf16.h"

#include <stdexcept>
#include <string>

namespace ui::win32 {

namespace {
// Missing from the mingw-w64 headers; Windows 10 1803 and later know it.
constexpr DWORD kHighResolutionTimer = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
}  // namespace

TWaitableTimer::TWaitableTimer() {
  handle_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
  highResolution_ = handle_ != nullptr;
  if (!handle_) handle_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  if (!handle_)
    throw std::runtime_error("Cannot create a waitable timer: " + SystemReason(GetLastError()));
}

TWaitableTimer::~TWaitableTimer() {
  CancelWaitableTimer(handle_);
  CloseHandle(handle_);
}

void TWaitableTimer::Arm(std::chrono::steady_clock::duration after) {
  using Hundreds = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
  // Negative: relative to now, on the system's interrupt time, which no clock change moves. Rounded
  // up, so that the wait never ends before the tick is due (the loop would only wait again).
  long long hundreds = std::chrono::ceil<Hundreds>(after).count();
  if (hundreds < 1) hundreds = 1;
  LARGE_INTEGER due;
  due.QuadPart = -hundreds;
  // Arming resets the signal of an earlier arming that nobody waited for.
  if (!SetWaitableTimer(handle_, &due, 0, nullptr, nullptr, FALSE))
    throw std::runtime_error("Cannot set the waitable timer: " + SystemReason(GetLastError()));
  armed_ = true;
}

void TWaitableTimer::Cancel() {
  if (!armed_) return;
  CancelWaitableTimer(handle_);
  armed_ = false;
}

TTimerResolution::TTimerResolution() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR) {}

TTimerResolution::~TTimerResolution() {
  if (raised_) timeEndPeriod(1);
}

}  // namespace ui::win32
