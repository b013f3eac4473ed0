#pragma once
// TAnimationTimer: the one animation timer of the process. It holds the running animations in the
// order they were added and ticks, through the platform's periodic timer, exactly while that list
// is not empty. Each tick hands the real time elapsed since the previous one to every running
// animation, newest first.

#include <cstddef>
#include <vector>

namespace ui {

class TAnimation;

class TAnimationTimer {
 public:
  // Nominal period: a frame rate of 60 per second rounded down to whole tens of milliseconds.
  static constexpr int kPeriodMs = 1000 / 60 / 10 * 10;

  // The timer of the current process context, which owns it and ends it after the application
  // and its components. Instance throws std::logic_error outside a context; Existing is null
  // there.
  static TAnimationTimer& Instance();
  static TAnimationTimer* Existing();

  TAnimationTimer() = default;
  TAnimationTimer(const TAnimationTimer&) = delete;
  TAnimationTimer& operator=(const TAnimationTimer&) = delete;
  // Stops the periodic tick if it runs; animations still listed are forgotten, and find no timer
  // when they go.
  ~TAnimationTimer();

  // Appends `animation` unless it is listed already; going from idle to ticking takes the
  // present time as the last step, so an idle pause never counts as played time.
  void Add(TAnimation* animation);
  // Takes `animation` off the list (nothing when absent); the timer stops when none is left.
  void Remove(TAnimation* animation);
  bool Contains(const TAnimation* animation) const;
  std::size_t Count() const { return live_; }
  bool Ticking() const { return ticking_; }

  // One step at the time `now` (seconds): the elapsed time since the last step goes to every
  // animation listed, from the newest to the oldest; nothing happens when it is not positive.
  // Animations that leave or join during the pass are tolerated; those that join wait for the
  // next step.
  void Step(double now);

 private:
  void StartTicking();
  void StopTicking();
  // Closes the gaps that removed entries left, keeping the order of the rest.
  void Sweep();

  // Where `animation` stands in animations_, or npos: each listed animation keeps its place, and
  // one listed by another timer, or by none, does not stand at the place it keeps here.
  std::size_t SlotOf(const TAnimation* animation) const;

  // Removed entries become null and are swept when no pass runs and they are as many as the
  // rest, or when the outermost pass ends: a form of thousands of animations adds and removes
  // each in constant time.
  std::vector<TAnimation*> animations_;
  std::size_t live_ = 0;
  double lastStep_ = 0;
  bool ticking_ = false;
  int passDepth_ = 0;
};

}  // namespace ui
