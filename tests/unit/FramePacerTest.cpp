// Frames paced to the display's refresh where the window system does not pace them itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>

#include "ui/backends/common/FramePacer.h"

namespace {

using ui::backends::TFramePacer;
using namespace std::chrono;
using TTime = TFramePacer::TClock::time_point;

TTime At(double ms) {
  return TTime(duration_cast<TFramePacer::TClock::duration>(duration<double, std::milli>(ms)));
}

TEST(FramePacerTest, RefreshRateGivesThePeriodAndUnknownIsSixtyHertz) {
  struct Row {
    int hertz;
    double periodMs;
  };
  for (const Row& row :
       {Row{60, 1000.0 / 60}, Row{144, 1000.0 / 144}, Row{0, 1000.0 / 60}, Row{-5, 1000.0 / 60}}) {
    SCOPED_TRACE(row.hertz);
    TFramePacer pacer;
    pacer.SetRefreshRate(row.hertz);
    const double periodMs = duration<double, std::milli>(pacer.Period()).count();
    EXPECT_NEAR(periodMs, row.periodMs, 1e-6);
  }
}

TEST(FramePacerTest, TicksEveryTenMillisecondsGiveSixtyPresentsASecond) {
  // The animation's 10 ms tick marks areas; the loop presents whenever the pacer lets it.
  TFramePacer pacer;
  pacer.SetRefreshRate(60);
  int presents = 0;
  double lastPresent = -1;
  for (double now = 0; now < 1000; now += 0.5) {
    if (pacer.Ready(At(now))) {
      pacer.NotePresent(At(now));
      EXPECT_TRUE(lastPresent < 0 || now - lastPresent >= 1000.0 / 60 - 0.5) << now;
      lastPresent = now;
      ++presents;
    }
  }
  EXPECT_GE(presents, 59);
  EXPECT_LE(presents, 61);
}

TEST(FramePacerTest, ALatePresentKeepsTheGridAndAPauseStartsItAgain) {
  TFramePacer pacer;
  pacer.SetRefreshRate(50);  // 20 ms
  EXPECT_TRUE(pacer.Ready(At(0))) << "the first frame never waits";
  pacer.NotePresent(At(0));
  EXPECT_FALSE(pacer.Ready(At(19.9)));
  EXPECT_EQ(pacer.NextPresent(), At(20));
  // 3 ms late: the next point stays on the grid.
  pacer.NotePresent(At(23));
  EXPECT_EQ(pacer.NextPresent(), At(40));
  // A second of rest: the grid starts again from the present.
  pacer.NotePresent(At(1000));
  EXPECT_EQ(pacer.NextPresent(), At(1020));
  // A present that came early by another road pushes the next one a whole period back.
  pacer.NotePresent(At(1005));
  EXPECT_EQ(pacer.NextPresent(), At(1025));
}

}  // namespace

namespace {

using ui::backends::FrameWake;

TFramePacer::TClock::duration Ms(double ms) {
  return duration_cast<TFramePacer::TClock::duration>(duration<double, std::milli>(ms));
}

}  // namespace

TEST(FramePacerTest, AFrameWaitsForATickThatFollowsWithinOnePeriod) {
  struct Row {
    const char* what;
    std::optional<double> frame, tick;
    bool ownWake;
  };
  for (const Row& row :
       {Row{"no frame due", std::nullopt, 5.0, false},
        Row{"timer stopped", 16.7, std::nullopt, true}, Row{"tick first", 16.7, 10.0, false},
        Row{"tick 3 ms after", 16.7, 19.7, false}, Row{"tick a period after", 16.7, 26.7, false},
        Row{"tick further off", 16.7, 26.8, true}}) {
    SCOPED_TRACE(row.what);
    const auto frame = row.frame ? std::optional(At(*row.frame)) : std::nullopt;
    const auto tick = row.tick ? std::optional(At(*row.tick)) : std::nullopt;
    const auto wake = FrameWake(frame, tick, Ms(10));
    EXPECT_EQ(wake.has_value(), row.ownWake);
    if (row.ownWake) {
      EXPECT_EQ(*wake, *frame);
    }
  }
}

TEST(FramePacerTest, WhileTheTimerTicksFramesTakeNoWakeUpsOfTheirOwn) {
  // The loop as it runs an animation: it wakes for a tick or a frame, whichever it must, and
  // presents whenever the pacer lets it after the tick marked areas.
  TFramePacer pacer;
  pacer.SetRefreshRate(60);
  TTime now = At(0), tick = At(0.3);
  int wakes = 0, ticks = 0, presents = 0;
  bool marked = false;
  while (now < At(1000)) {
    const std::optional<TTime> frame =
        marked && !pacer.Ready(now) ? std::optional(pacer.NextPresent()) : std::nullopt;
    const std::optional<TTime> wake = FrameWake(frame, tick, Ms(10));
    now = wake && *wake < tick ? *wake : tick;
    ++wakes;
    if (now >= tick) {
      ++ticks;
      tick += Ms(10);
      marked = true;
    }
    if (marked && pacer.Ready(now)) {
      pacer.NotePresent(now);
      ++presents;
      marked = false;
    }
  }
  EXPECT_EQ(wakes, ticks);
  EXPECT_GE(presents, 59);
  EXPECT_LE(presents, 61);
}

TEST(FramePacerTest, PaintsThatTakeMostOfARefreshStillGiveSixtyFramesASecond) {
  // The loop under load: every 10 ms tick costs 1.1 ms and marks areas, and their paint costs 8 to
  // 12 ms, more at one frame than at the next. The tick comes first when it is due; a missed one
  // is not made up. Frames are counted from when their paint began: were they counted from their
  // present, a long paint would push the next frame past the tick it waits for, to the one after.
  const double paintMs[] = {8.0, 12.0, 9.0, 11.5, 10.0, 12.0, 8.5};
  TFramePacer pacer;
  pacer.SetRefreshRate(60);
  double now = 0, tick = 10;
  int presents = 0;
  std::size_t frame = 0;
  bool marked = true;
  while (now < 2000) {
    if (now >= tick) {
      tick = std::max(tick + 10, now);
      now += 1.1;
      marked = true;
      continue;
    }
    if (marked && pacer.Ready(At(now))) {
      const double begun = now;
      now += paintMs[frame++ % std::size(paintMs)];
      pacer.NotePresent(At(begun));
      if (now > 1000) ++presents;  // the second second: the grid has settled
      marked = false;
      continue;
    }
    const std::optional<TTime> wake =
        FrameWake(marked ? std::optional(pacer.NextPresent()) : std::nullopt, At(tick), Ms(10));
    now = std::max(now, wake && *wake < At(tick)
                            ? duration<double, std::milli>(wake->time_since_epoch()).count()
                            : tick);
  }
  EXPECT_GE(presents, 58);
  EXPECT_LE(presents, 61);
}
