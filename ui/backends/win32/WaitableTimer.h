#pragma once
// What the message loop's wait ends at, besides messages: a waitable timer, armed for the next
// tick or frame before each wait and cancelled when there is none, so that an idle loop is never
// woken.
//
// Holding the 10 ms period: Windows ends ordinary timed waits at its timer interrupt, every
// 15.6 ms by default, so a 10 ms wait would take 15.6 ms (and every other one 31.2 ms). Where the
// system has high-resolution waitable timers (Windows 10 1803 and later), the timer ends the wait
// within a fraction of a millisecond of its due time at no cost to the rest of the system.
// Elsewhere the system refuses the flag and an ordinary timer serves, with the interrupt raised
// to 1 ms (timeBeginPeriod) only while the animation tick runs (TTimerResolution), since it costs
// power system-wide. Either way ticks do not drift: their due times lie on a grid of the period
// from the clock (TTickTimer), and each wait is armed for what is left to the next point of it.

#include "ui/backends/win32/SystemHeaders.h"

#include <chrono>

namespace ui::win32 {

class TWaitableTimer {
 public:
  // Throws std::runtime_error when the system gives no timer at all.
  TWaitableTimer();
  ~TWaitableTimer();
  TWaitableTimer(const TWaitableTimer&) = delete;
  TWaitableTimer& operator=(const TWaitableTimer&) = delete;

  // Signals the handle once, `after` from now (at once when not positive).
  void Arm(std::chrono::steady_clock::duration after);
  void Cancel();
  HANDLE Handle() const { return handle_; }
  // Whether the system gave a high-resolution timer.
  bool HighResolution() const { return highResolution_; }

 private:
  HANDLE handle_ = nullptr;
  bool highResolution_ = false;
  bool armed_ = false;
};

// The system's timer interrupt at 1 ms for the life of the object.
class TTimerResolution {
 public:
  TTimerResolution();
  ~TTimerResolution();
  TTimerResolution(const TTimerResolution&) = delete;
  TTimerResolution& operator=(const TTimerResolution&) = delete;

 private:
  bool raised_ = false;
};

}  // namespace ui::win32
