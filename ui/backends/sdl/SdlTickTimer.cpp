#include "ui/backends/sdl/SdlTickTimer.h"

#include "ui/backends/sdl/SdlLibrary.h"

#include <stdexcept>
#include <string>

namespace ui::sdl {

void TSdlTickTimer::Start(int periodMs, std::function<void()> onTick) {
  period_ = std::chrono::milliseconds(periodMs > 0 ? periodMs : 1);
  due_ = TClock::now() + period_;
  onTick_ = std::move(onTick);
  // A tick event that is still queued stays the one pending: a timer started again at once does
  // not queue a second event behind it.
}

void TSdlTickTimer::Stop() {
  onTick_ = nullptr;
  // A tick event may still be queued; Deliver drops it.
}

void TSdlTickTimer::PostIfDue(TClock::time_point now) {
  if (!onTick_ || pending_ || now < due_) return;
  SDL_Event event{};
  event.type = eventType_;
  // From the thread that waits for events, SDL queues the event without waking anybody.
  if (SDL_PushEvent(&event) != 1)
    throw std::runtime_error(std::string("Cannot post the timer tick: ") + SDL_GetError());
  pending_ = true;
}

std::optional<int> TSdlTickTimer::MillisecondsUntilDue(TClock::time_point now) const {
  if (!onTick_ || pending_) return std::nullopt;
  if (now >= due_) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due_ - now);
  return int(wait.count());
}

void TSdlTickTimer::Deliver() {
  pending_ = false;
  if (!onTick_) return;
  // The next tick keeps to the period's grid; after a tick that took longer than a period the next
  // one is due at once, and the ones missed meanwhile are not made up (each tick measures the real
  // time since the previous one, so they would carry nothing).
  const TClock::time_point now = TClock::now();
  due_ += period_;
  if (due_ < now) due_ = now;
  // A copy: the tick may stop the timer, which clears the stored callback.
  std::function<void()> tick = onTick_;
  tick();
}

}  // namespace ui::sdl
