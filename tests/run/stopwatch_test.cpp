#include "run/stopwatch.h"

#include <gtest/gtest.h>

namespace tagvale {
namespace {

// A stopwatch driven by a hand-moved clock.
class StopwatchTest : public testing::Test {
 protected:
  void SetTime(int hour, int minute, int second, int ms = 0) {
    now_ = QTime(hour, minute, second, ms);
  }
  // Moves the clock on by `ms` milliseconds, ticking every 250 ms on the way.
  void Advance(int ms) {
    for (int step = 0; step < ms; step += Stopwatch::kTickIntervalMs) {
      now_ = now_.addMSecs(std::min(Stopwatch::kTickIntervalMs, ms - step));
      watch_.Tick();
    }
  }

  QTime now_{12, 0, 0};
  Stopwatch watch_{nullptr, [this] { return now_; }};
};

TEST_F(StopwatchTest, StopBeforeTheNextWholeSecondCountsNothing) {
  SetTime(10, 0, 0, 100);
  watch_.Start();
  Advance(750);
  watch_.Stop();
  EXPECT_EQ(watch_.Count(), 0);
  EXPECT_EQ(watch_.ElapsedText(), "00:00:00");
}

TEST_F(StopwatchTest, CountsAcrossMidnight) {
  SetTime(23, 59, 58);
  watch_.Start();
  Advance(5000);
  watch_.Stop();
  EXPECT_EQ(now_, QTime(0, 0, 3));
  EXPECT_EQ(watch_.Count(), 5);
}

TEST_F(StopwatchTest, ResumesFromItsCountAndIgnoresTimeWhileStopped) {
  watch_.Start();
  Advance(10000);
  watch_.Stop();
  Advance(60000);  // stopped: not counted
  watch_.Start();
  Advance(5000);
  watch_.Stop();
  EXPECT_EQ(watch_.ElapsedText(), "00:00:15");
}

TEST_F(StopwatchTest, KeepsFractionsBetweenTicks) {
  // Ticks every 250 ms from x.600: whole seconds are counted when the clock's
  // second changes, so nothing is lost or counted twice over many ticks.
  SetTime(8, 0, 0, 600);
  watch_.Start();
  Advance(3725000);
  EXPECT_EQ(watch_.Count(), 3725);
  EXPECT_EQ(watch_.ElapsedText(), "01:02:05");
}

TEST_F(StopwatchTest, CatchesUpSecondsMissedByLateTicks) {
  watch_.Start();
  now_ = now_.addSecs(7);  // the owning thread was busy: one late tick
  watch_.Tick();
  EXPECT_EQ(watch_.Count(), 7);
}

TEST_F(StopwatchTest, TextIsTheCountModuloOneDay) {
  watch_.Start();
  for (int i = 0; i < 25; ++i) {
    now_ = now_.addSecs(3600);
    watch_.Tick();
  }
  EXPECT_EQ(watch_.Count(), 90000);
  EXPECT_EQ(watch_.ElapsedText(), "01:00:00");
}

TEST_F(StopwatchTest, StopsByItselfAtTheEndTotalAndStartsAgainFromZero) {
  watch_.SetEndSec(10);
  watch_.Start();
  Advance(12000);
  EXPECT_FALSE(watch_.Running());
  EXPECT_EQ(watch_.Count(), 10);
  EXPECT_EQ(watch_.ElapsedText(), "00:00:10");
  watch_.Start();
  EXPECT_EQ(watch_.Count(), 0);
  Advance(2000);
  EXPECT_EQ(watch_.Count(), 2);
  // The text shows the end time whatever the count.
  EXPECT_EQ(watch_.ElapsedText(), "00:00:10");
}

TEST_F(StopwatchTest, EndSettersRefuseTotalsOutsideOneDay) {
  struct Case {
    int hour, min, sec;
    int expectedHour, expectedMin, expectedSec;
  };
  const Case cases[] = {
      {23, 59, 59, 23, 59, 59},  // 86399: the largest end total
      {24, 0, 0, 0, 0, 0},       // 86400: refused
      {-1, 0, 0, 0, 0, 0},       // negative: refused
      {1, -30, 0, 1, -30, 0},    // negative minutes are fine while the total stays positive
      {0, 1441, 0, 0, 0, 0},     // 86460: refused
  };
  for (const Case& c : cases) {
    Stopwatch watch;
    watch.SetEndHour(c.hour);
    watch.SetEndMin(c.min);
    watch.SetEndSec(c.sec);
    EXPECT_EQ(watch.EndHour(), c.expectedHour) << c.hour << ":" << c.min << ":" << c.sec;
    EXPECT_EQ(watch.EndMin(), c.expectedMin) << c.hour << ":" << c.min << ":" << c.sec;
    EXPECT_EQ(watch.EndSec(), c.expectedSec) << c.hour << ":" << c.min << ":" << c.sec;
  }
}

}  // namespace
}  // namespace tagvale
