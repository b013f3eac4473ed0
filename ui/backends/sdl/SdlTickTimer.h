#pragma once
// The periodic tick, kept by the GUI thread itself. While the timer runs, the loop's wait for
// events ends when the next tick is due, and the tick is then posted to SDL's queue as an event of
// its own, never more than one at a time; it runs when the loop takes that event. No other thread
// is involved: a tick posted from another thread would have SDL wake the waiting loop through a
// round trip to the X server, at every tick. A stopped timer sets no time-out, so nothing wakes
// the loop.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace ui::sdl {

class TSdlTickTimer {
 public:
  using TClock = std::chrono::steady_clock;

  // `eventType` is the registered SDL event type of tick events.
  explicit TSdlTickTimer(std::uint32_t eventType) : eventType_(eventType) {}
  TSdlTickTimer(const TSdlTickTimer&) = delete;
  TSdlTickTimer& operator=(const TSdlTickTimer&) = delete;

  // Starts ticking every `periodMs` milliseconds from now, replacing a running timer and its
  // callback.
  void Start(int periodMs, std::function<void()> onTick);
  void Stop();
  bool Active() const { return static_cast<bool>(onTick_); }
  // The tick event is in SDL's queue, not yet taken.
  bool TickQueued() const { return pending_; }

  // Posts the tick event if a tick is due and none is queued yet. Throws when SDL refuses it.
  void PostIfDue(TClock::time_point now);
  // How long the loop may wait for events before the next tick is due: nothing while the timer is
  // stopped or its event is queued, else whole milliseconds, rounded up (0 when due).
  std::optional<int> MillisecondsUntilDue(TClock::time_point now) const;

  // On taking a tick event: allows the next one to be posted and runs the tick, unless the timer
  // was stopped after the event was posted.
  void Deliver();

 private:
  const std::uint32_t eventType_;
  TClock::duration period_{};
  TClock::time_point due_;
  // A tick event is in SDL's queue.
  bool pending_ = false;
  std::function<void()> onTick_;
};

}  // namespace ui::sdl
