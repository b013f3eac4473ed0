// The tick that the loop's own wait keeps: how long the wait may sleep, the grid the ticks keep,
// and a tick that stops or restarts the timer from inside.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "ui/backends/common/TickTimer.h"

namespace {

using ui::backends::TTickTimer;
using namespace std::chrono;
using TClock = TTickTimer::TClock;

TEST(TickTimerTest, TheWaitEndsInWholeMillisecondsNeverBeforeTheTickIsDue) {
  TTickTimer timer;
  EXPECT_EQ(timer.MillisecondsUntilDue(TClock::now()), std::nullopt) << "a stopped timer";
  EXPECT_EQ(timer.NextDue(), std::nullopt);
  timer.Start(10, [] {});
  const TClock::time_point due = *timer.NextDue();
  struct Row {
    TClock::duration beforeDue;
    int ms;
  };
  for (const Row& row : {Row{nanoseconds(0), 0}, Row{-milliseconds(3), 0}, Row{nanoseconds(1), 1},
                         Row{milliseconds(1), 1}, Row{milliseconds(1) + nanoseconds(1), 2},
                         Row{microseconds(9500), 10}}) {
    const double msBefore = duration<double, std::milli>(row.beforeDue).count();
    SCOPED_TRACE(testing::Message() << msBefore << " ms before the tick");
    EXPECT_EQ(timer.MillisecondsUntilDue(due - row.beforeDue), row.ms);
    EXPECT_EQ(timer.Due(due - row.beforeDue), row.ms == 0);
  }
  timer.Stop();
  EXPECT_FALSE(timer.Active());
  EXPECT_FALSE(timer.Due(due + seconds(1)));
  EXPECT_EQ(timer.MillisecondsUntilDue(due + seconds(1)), std::nullopt);
}

TEST(TickTimerTest, APeriodOfNoneIsOneMillisecond) {
  // With a period of 0 a tick would be due again the moment it ran, and the loop would spin.
  for (int periodMs : {0, -5}) {
    SCOPED_TRACE(periodMs);
    TTickTimer timer;
    timer.Start(periodMs, [] {});
    EXPECT_EQ(timer.Period(), milliseconds(1));
  }
}

TEST(TickTimerTest, TicksKeepTheGridAndALateOneDoesNotMakeUpTheMissedOnes) {
  TTickTimer timer;
  int ticks = 0;
  timer.Start(10, [&] { ++ticks; });
  const TClock::time_point first = *timer.NextDue();
  // Delivered early (the loop runs a due tick a little late, never early, but the grid is the
  // same): the next tick is a period after the last one's due time, not after the delivery.
  timer.Deliver();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(*timer.NextDue(), first + milliseconds(10));
  timer.Deliver();
  EXPECT_EQ(*timer.NextDue(), first + milliseconds(20));

  // Several periods late: one tick, and the next is due at once rather than one per period missed.
  TTickTimer late;
  int lateTicks = 0;
  late.Start(1, [&] { ++lateTicks; });
  std::this_thread::sleep_for(milliseconds(5));
  const TClock::time_point before = TClock::now();
  late.Deliver();
  const TClock::time_point after = TClock::now();
  EXPECT_EQ(lateTicks, 1);
  EXPECT_GE(*late.NextDue(), before);
  EXPECT_LE(*late.NextDue(), after);
  late.Deliver();
  EXPECT_EQ(lateTicks, 2);
  EXPECT_GT(*late.NextDue(), after) << "the grid goes on from the late tick";
}

TEST(TickTimerTest, ATickMayStopOrRestartTheTimerFromInside) {
  // The callback that runs must outlive the Stop or Start inside it, which drops the stored one.
  struct TAlive {
    int* count;
    explicit TAlive(int* c) : count(c) { ++*count; }
    TAlive(const TAlive& other) : count(other.count) { ++*count; }
    ~TAlive() { --*count; }
  };
  int alive = 0;
  int aliveAfterStop = -1;
  TTickTimer timer;
  {
    const TAlive token(&alive);
    timer.Start(10, [&timer, &aliveAfterStop, token] {
      timer.Stop();
      aliveAfterStop = *token.count;
    });
  }
  timer.Deliver();
  EXPECT_GE(aliveAfterStop, 1) << "the running callback was destroyed by the Stop inside it";
  EXPECT_FALSE(timer.Active());
  EXPECT_EQ(alive, 0) << "the stopped callback is not kept";

  int second = 0;
  timer.Start(10, [&] { timer.Start(20, [&] { ++second; }); });
  timer.Deliver();
  EXPECT_TRUE(timer.Active());
  EXPECT_EQ(timer.Period(), milliseconds(20));
  EXPECT_EQ(second, 0);
  timer.Deliver();
  EXPECT_EQ(second, 1) << "the callback started inside the tick runs at the next one";
}

}  // namespace
