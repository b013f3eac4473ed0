#pragma once
// The periodic tick, kept by the GUI thread itself. While the timer runs, the loop's wait for
// events ends when the next tick is due (MillisecondsUntilDue), and the loop runs the tick
// (Deliver) as soon as it takes its next message. No other thread and no event queue are
// involved: a tick posted from another thread would have to wake the waiting loop through the
// window system, at every tick. A stopped timer sets no time-out, so nothing wakes the loop.

#include <chrono>
#include <functional>
#include <optional>

namespace ui::backends {

class TTickTimer {
 public:
  using TClock = std::chrono::steady_clock;

  TTickTimer() = default;
  TTickTimer(const TTickTimer&) = delete;
  TTickTimer& operator=(const TTickTimer&) = delete;

  // Starts ticking every `periodMs` milliseconds from now, replacing a running timer and its
  // callback.
  void Start(int periodMs, std::function<void()> onTick);
  void Stop();
  bool Active() const { return static_cast<bool>(onTick_); }

  // Whether the timer runs and its next tick is due at `now`.
  bool Due(TClock::time_point now) const { return onTick_ && now >= due_; }
  // How long the loop may wait for events before the next tick is due: nothing while the timer is
  // stopped, else whole milliseconds, rounded up (0 when due).
  std::optional<int> MillisecondsUntilDue(TClock::time_point now) const;
  // When the next tick is due; nothing while the timer is stopped.
  std::optional<TClock::time_point> NextDue() const {
    if (!onTick_) return std::nullopt;
    return due_;
  }
  TClock::duration Period() const { return period_; }
  // Runs the tick that is due, and sets the next one.
  void Deliver();

 private:
  TClock::duration period_{};
  TClock::time_point due_;
  std::function<void()> onTick_;
};

}  // namespace ui::backends
