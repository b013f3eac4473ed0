#include "ui/backends/sdl/SdlTickTimer.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace ui::sdl {

void TSdlTickTimer::Start(int periodMs, std::function<void()> onTick) {
  Stop();
  const Uint32 interval = Uint32(periodMs > 0 ? periodMs : 1);
  const SDL_TimerID id = SDL_AddTimer(interval, &TSdlTickTimer::OnTimer, this);
  if (id == 0) throw std::runtime_error(std::string("Cannot start the timer: ") + SDL_GetError());
  timerId_ = id;
  onTick_ = std::move(onTick);
}

void TSdlTickTimer::Stop() {
  if (timerId_ != 0) SDL_RemoveTimer(timerId_);
  timerId_ = 0;
  onTick_ = nullptr;
  // A tick event may still be queued; Deliver drops it. pending_ stays as it is, so that a timer
  // started again at once does not queue a second event behind it.
}

void TSdlTickTimer::Deliver() {
  // Cleared before the tick runs: a tick that takes longer than the period has the next event
  // queued as soon as the timer fires, instead of losing a period.
  pending_.store(false, std::memory_order_release);
  if (!onTick_) return;
  // A copy: the tick may stop the timer, which clears the stored callback.
  std::function<void()> tick = onTick_;
  tick();
}

// SDL's timer thread.
std::uint32_t TSdlTickTimer::OnTimer(std::uint32_t interval, void* self) {
  auto* timer = static_cast<TSdlTickTimer*>(self);
  // A slow GUI thread gets one tick event, not a backlog: each tick measures the real time since
  // the previous one, so the ones that would pile up carry nothing.
  if (!timer->pending_.exchange(true, std::memory_order_acq_rel)) {
    SDL_Event event{};
    event.type = timer->eventType_;
    if (SDL_PushEvent(&event) != 1) timer->pending_.store(false, std::memory_order_release);
  }
  return interval;
}

}  // namespace ui::sdl
