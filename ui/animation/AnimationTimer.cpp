#include "ui/animation/AnimationTimer.h"

#include <algorithm>
#include <stdexcept>

#include "ui/animation/Animation.h"
#include "ui/base/ContextSlot.h"
#include "ui/platform/Platform.h"

namespace ui {

TAnimationTimer& TAnimationTimer::Instance() {
  TAnimationTimer* timer = Existing();
  // A library user's mistake, not the program's state: say so rather than run on without a timer.
  if (!timer) throw std::logic_error("An animation was started with no process context running");
  return *timer;
}

TAnimationTimer* TAnimationTimer::Existing() {
  return TContextSlot<TAnimationTimer>::Current();
}

TAnimationTimer::~TAnimationTimer() {
  // Animations that outlive the timer (components not owned by the application) must not find
  // themselves listed in a timer that is gone: they look it up afresh through Existing(), which is
  // null once the context has unbound it, or the timer of a fresh context that never listed them.
  if (ticking_ && HasPlatform()) Platform().StopTimer();
}

bool TAnimationTimer::Contains(const TAnimation* animation) const {
  return animation &&
         std::find(animations_.begin(), animations_.end(), animation) != animations_.end();
}

void TAnimationTimer::Add(TAnimation* animation) {
  if (!animation || Contains(animation)) return;
  animations_.push_back(animation);
  ++live_;
  if (!ticking_) StartTicking();
}

void TAnimationTimer::Remove(TAnimation* animation) {
  auto it = std::find(animations_.begin(), animations_.end(), animation);
  if (!animation || it == animations_.end()) return;
  if (passDepth_ > 0)
    *it = nullptr;
  else
    animations_.erase(it);
  --live_;
  if (live_ == 0) StopTicking();
}

void TAnimationTimer::StartTicking() {
  if (!HasPlatform()) return;
  lastStep_ = Platform().Now();
  ticking_ = true;
  Platform().StartTimer(kPeriodMs, [this] { Step(Platform().Now()); });
}

void TAnimationTimer::StopTicking() {
  if (!ticking_) return;
  ticking_ = false;
  if (HasPlatform()) Platform().StopTimer();
}

void TAnimationTimer::Step(double now) {
  const double delta = now - lastStep_;
  lastStep_ = now;
  if (!(delta > 0)) return;
  // Ended by a handler's exception too: the entries it left empty are swept all the same.
  struct TPass {
    TAnimationTimer& timer;
    explicit TPass(TAnimationTimer& t) : timer(t) { ++timer.passDepth_; }
    ~TPass() {
      if (--timer.passDepth_ == 0) std::erase(timer.animations_, nullptr);
    }
  } pass(*this);
  // Only the entries present when the pass began; later additions are at higher indexes.
  for (std::size_t i = animations_.size(); i-- > 0;)
    if (TAnimation* animation = animations_[i]) animation->Tick(delta);
}

}  // namespace ui
