#pragma once
// At most one frame per refresh of the display, where the window system does not pace the
// window itself (X11): frames are begun on a grid of the display's refresh period, and a frame
// asked for between two of its points waits for the next. Plain arithmetic on a clock the caller
// reads, so the rules can be checked on their own.

#include <chrono>
#include <optional>

namespace ui::backends {

class TFramePacer {
 public:
  using TClock = std::chrono::steady_clock;

  // The rate displays run at that report none (a virtual frame buffer reports 0).
  static constexpr int kDefaultRefreshRate = 60;

  // `hertz` as the display reports it; 0 or less (unknown) is taken as kDefaultRefreshRate.
  void SetRefreshRate(int hertz) {
    const int rate = hertz > 0 ? hertz : kDefaultRefreshRate;
    period_ =
        std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(1.0 / rate));
  }
  TClock::duration Period() const { return period_; }

  // Whether a frame begun at `now` keeps to at most one per refresh.
  bool Ready(TClock::time_point now) const { return !presented_ || now >= next_; }
  // When the next frame may be begun; only meaningful while not Ready.
  TClock::time_point NextPresent() const { return next_; }

  // A frame begun at `now` (when its paint started) was presented. The grid counts from the
  // frame's start, not from its present: a paint that takes most of a refresh, and longer at one
  // frame than at the next, would otherwise push every later frame back by what it took, and
  // under load each would slip past the tick it was to show.
  void NotePresent(TClock::time_point now) {
    // On time or a little late, the grid stays, so that a frame a few hundred microseconds late
    // does not push every later one back as well; after a pause, or a present that came early
    // by another road (an expose), the grid starts again from now.
    if (presented_ && now >= next_ && now < next_ + period_)
      next_ += period_;
    else
      next_ = now + period_;
    presented_ = true;
  }

 private:
  TClock::duration period_ =
      std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(1.0 / 60));
  TClock::time_point next_{};
  bool presented_ = false;
};

// When the loop must wake for a frame that may be presented at `frame`, while the timer's next tick
// is due at `tick` and ticks every `period` (no tick while it is stopped): nothing when a tick
// comes first or within one period after it. Such a frame waits for that tick: one wake-up serves
// both, and the frame shows the state of the tick rather than of the one before.
inline std::optional<TFramePacer::TClock::time_point> FrameWake(
    std::optional<TFramePacer::TClock::time_point> frame,
    std::optional<TFramePacer::TClock::time_point> tick, TFramePacer::TClock::duration period) {
  if (frame && tick && *tick <= *frame + period) return std::nullopt;
  return frame;
}

}  // namespace ui::backends
