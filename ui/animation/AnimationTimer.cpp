#include "ui/animation/AnimationTimer.h"

#include <algorithm>
#include <stdexcept>

#include "ui/animation/Animation.h"
#include "ui/base/ContextSlot.h"
#include "ui/platform/Platform.h"

namespace ui {
namespace {
constexpr std::size_t kFetchAhead = 8;

// The first cache lines of an animation: its parent, its events and the state a tick reads.
void FetchAhead(const TAnimation* animation) {
  const char* bytes = reinterpret_cast<const char*>(animation);
  for (int line = 0; line < 5; ++line) __builtin_prefetch(bytes + 64 * line);
}
}  // namespace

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

std::size_t TAnimationTimer::SlotOf(const TAnimation* animation) const {
  if (!animation) return std::size_t(-1);
  const std::size_t slot = animation->timerSlot_;
  return slot < animations_.size() && animations_[slot] == animation ? slot : std::size_t(-1);
}

bool TAnimationTimer::Contains(const TAnimation* animation) const {
  return SlotOf(animation) != std::size_t(-1);
}

void TAnimationTimer::Add(TAnimation* animation) {
  if (!animation || Contains(animation)) return;
  animation->timerSlot_ = animations_.size();
  animations_.push_back(animation);
  ++live_;
  if (!ticking_) StartTicking();
}

void TAnimationTimer::Remove(TAnimation* animation) {
  const std::size_t slot = SlotOf(animation);
  if (slot == std::size_t(-1)) return;
  animations_[slot] = nullptr;
  --live_;
  if (passDepth_ == 0 && animations_.size() - live_ > live_) Sweep();
  if (live_ == 0) StopTicking();
}

void TAnimationTimer::Sweep() {
  if (animations_.size() == live_) return;
  std::erase(animations_, nullptr);
  for (std::size_t i = 0; i < animations_.size(); ++i) animations_[i]->timerSlot_ = i;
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
      if (--timer.passDepth_ == 0) timer.Sweep();
    }
  } pass(*this);
  // Only the entries present when the pass began; later additions are at higher indexes.
  for (std::size_t i = animations_.size(); i-- > 0;) {
    // The animations lie all over the heap: asking for the ones a few steps ahead hides most of
    // the wait for each when thousands run.
    if (i >= kFetchAhead)
      if (const TAnimation* ahead = animations_[i - kFetchAhead]) FetchAhead(ahead);
    if (TAnimation* animation = animations_[i]) animation->Tick(delta);
  }
}

}  // namespace ui
