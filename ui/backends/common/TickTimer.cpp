#include "ui/backends/common/TickTimer.h"

namespace ui::backends {

void TTickTimer::Start(int periodMs, std::function<void()> onTick) {
  period_ = std::chrono::milliseconds(periodMs > 0 ? periodMs : 1);
  due_ = TClock::now() + period_;
  onTick_ = std::move(onTick);
}

void TTickTimer::Stop() {
  onTick_ = nullptr;
}

std::optional<int> TTickTimer::MillisecondsUntilDue(TClock::time_point now) const {
  if (!onTick_) return std::nullopt;
  if (now >= due_) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due_ - now);
  return int(wait.count());
}

void TTickTimer::Deliver() {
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

}  // namespace ui::backends
