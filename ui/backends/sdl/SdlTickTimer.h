#pragma once
// The periodic tick over SDL's timer thread. The thread only posts a tick event to the GUI thread's
// queue, never more than one at a time, and the tick itself runs on the GUI thread when the loop
// takes that event. A stopped timer has no SDL timer at all, so nothing wakes the loop.

#include <atomic>
#include <cstdint>
#include <functional>

namespace ui::sdl {

class TSdlTickTimer {
 public:
  // `eventType` is the registered SDL event type of tick events.
  explicit TSdlTickTimer(std::uint32_t eventType) : eventType_(eventType) {}
  // The timer thread may still be inside the callback after the SDL timer was removed: the owner
  // must shut SDL's timer subsystem down (which joins that thread) before destroying this object.
  ~TSdlTickTimer() = default;
  TSdlTickTimer(const TSdlTickTimer&) = delete;
  TSdlTickTimer& operator=(const TSdlTickTimer&) = delete;

  // Starts ticking every `periodMs` milliseconds, replacing a running timer and its callback.
  // Throws when SDL cannot add the timer.
  void Start(int periodMs, std::function<void()> onTick);
  void Stop();
  bool Active() const { return static_cast<bool>(onTick_); }

  // GUI thread, on taking a tick event: allows the timer thread to post the next one and runs the
  // tick, unless the timer was stopped after the event was posted.
  void Deliver();

 private:
  static std::uint32_t OnTimer(std::uint32_t interval, void* self);

  const std::uint32_t eventType_;
  // Set by the timer thread when it posts a tick event, cleared by the GUI thread when it takes it.
  std::atomic<bool> pending_{false};
  int timerId_ = 0;
  std::function<void()> onTick_;
};

}  // namespace ui::sdl
