/*
 * Drives a stopwatch through its counting, its end time and its tick timer without waiting for
 * real time. The stopwatch reads the time through a function that returns the fixture's clock
 * value, so a test moves the clock and then calls Tick to have the change counted. No event loop
 * runs here, so the QTimer never fires and a count moves only by these direct calls.
 */
#include "run/stopwatch.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>

namespace tagvale {
namespace {

// A stopwatch over a clock the test sets; ticks are driven by hand.
class StopwatchTest : public testing::Test {
 protected:
  void At(int hour, int minute, int second, int millisecond = 0) {
    now = QTime(hour, minute, second, millisecond);
  }
  void TickAt(int hour, int minute, int second, int millisecond = 0) {
    At(hour, minute, second, millisecond);
    stopwatch.Tick();
  }

  QTime now{12, 0};
  // The lambda reads the clock member at each call, so later changes to it are seen. The clock is
  // declared first and so is initialised before the stopwatch.
  Stopwatch stopwatch{[this] { return now; }};
};

TEST_F(StopwatchTest, StoppedBeforeTheNextWholeSecondCountsNothing) {
  At(10, 0, 0, 100);
  stopwatch.Start();
  EXPECT_TRUE(stopwatch.IsRunning());
  TickAt(10, 0, 0, 350);
  TickAt(10, 0, 0, 999);
  stopwatch.Stop();
  EXPECT_FALSE(stopwatch.IsRunning());
  EXPECT_EQ(stopwatch.ElapsedText(), "00:00:00");
}

// Seconds are counted as the clock's seconds change: from 10:00:00.900 to 10:00:02.050 only 1.15 s
// pass, yet the count is 2.
TEST_F(StopwatchTest, FractionsOfASecondAreNotLostBetweenTicks) {
  At(10, 0, 0, 900);
  stopwatch.Start();
  TickAt(10, 0, 0, 950);
  TickAt(10, 0, 1, 100);  // one whole second on the clock
  TickAt(10, 0, 1, 850);
  TickAt(10, 0, 2, 50);
  EXPECT_EQ(stopwatch.ElapsedText(), "00:00:02");
}

TEST_F(StopwatchTest, TicksEveryQuarterSecondForAnHourCountNeitherMoreNorLess) {
  At(8, 0, 0, 600);
  stopwatch.Start();
  for (int step = 0; step < 3725 * 4; ++step) {
    now = now.addMSecs(250);
    stopwatch.Tick();
  }
  EXPECT_EQ(stopwatch.ElapsedText(), "01:02:05");
}

// The ticks add 1, 2 and 2 seconds; the second one crosses midnight, where the clock's reading
// falls.
TEST_F(StopwatchTest, CountingGoesOnPastMidnight) {
  At(23, 59, 58);
  stopwatch.Start();
  TickAt(23, 59, 59);
  TickAt(0, 0, 1);
  TickAt(0, 0, 3);
  stopwatch.Stop();
  EXPECT_EQ(stopwatch.ElapsedText(), "00:00:05");
}

TEST_F(StopwatchTest, StartResumesTheCountWithoutAnEndTime) {
  At(8, 0, 0);
  stopwatch.Start();
  TickAt(8, 0, 10);
  stopwatch.Stop();
  // The hour spent stopped must not count: 10 seconds before it and 5 after make 15.
  At(9, 0, 0);
  stopwatch.Start();
  TickAt(9, 0, 5);
  stopwatch.Stop();
  EXPECT_EQ(stopwatch.ElapsedText(), "00:00:15");
}

TEST_F(StopwatchTest, ElapsedTextShowsTheCountModuloOneDay) {
  struct Case {
    int seconds;
    QString text;
  };
  const Case cases[] = {
      {0, "00:00:00"},     {59, "00:00:59"},    {3725, "01:02:05"},
      {86399, "23:59:59"}, {90000, "01:00:00"},
  };
  for (const Case& c : cases) {
    Stopwatch counted([this] { return now; });
    At(0, 0, 0);
    counted.Start();
    // No single tick spans a whole day, so count in steps of at most an hour.
    for (int passed = 0; passed < c.seconds;) {
      passed += std::min(3600, c.seconds - passed);
      // addSecs wraps at midnight, so 90000 seconds end at 01:00:00 on the clock.
      now = QTime(0, 0).addSecs(passed);
      counted.Tick();
    }
    EXPECT_EQ(counted.ElapsedText(), c.text) << c.seconds;
  }
}

TEST_F(StopwatchTest, AnEndTimeStopsTheCountAndTheNextStartBeginsAgain) {
  stopwatch.SetEndSec(10);
  At(7, 0, 0);
  stopwatch.Start();
  TickAt(7, 0, 4);
  EXPECT_TRUE(stopwatch.IsRunning());
  TickAt(7, 0, 10);  // the end: it stops by itself
  EXPECT_FALSE(stopwatch.IsRunning());
  EXPECT_EQ(stopwatch.ElapsedText(), "00:00:10");

  // The clock still reads 7:00:10, so the next tick makes 5 seconds of a new count, short of the
  // end at 10.
  stopwatch.Start();
  TickAt(7, 0, 15);
  EXPECT_TRUE(stopwatch.IsRunning());
  stopwatch.Stop();
  // The text shows the end time whatever the count.
  EXPECT_EQ(stopwatch.ElapsedText(), "00:00:10");
}

TEST_F(StopwatchTest, EndTimeSettersRefuseATotalOutsideOneDay) {
  stopwatch.SetEndHour(24);
  stopwatch.SetEndSec(-1);
  EXPECT_EQ(stopwatch.EndHour(), 0);
  EXPECT_EQ(stopwatch.EndSec(), 0);

  stopwatch.SetEndHour(23);
  stopwatch.SetEndMin(59);
  stopwatch.SetEndSec(59);
  // 23:59:60 would be 86400 seconds, a whole day, so the 59 stays.
  stopwatch.SetEndSec(60);
  EXPECT_EQ(stopwatch.EndSec(), 59);
  stopwatch.SetEndHour(2147483647);
  EXPECT_EQ(stopwatch.EndHour(), 23);

  // Only the total counts: a negative part is taken when the total stays in range.
  stopwatch.SetEndMin(-1);
  EXPECT_EQ(stopwatch.EndMin(), -1);
  // 23 h less 1 min plus 59 s is 82799 seconds.
  EXPECT_EQ(stopwatch.ElapsedText(), "22:59:59");
}

TEST_F(StopwatchTest, TheTickTimerRunsOnlyWhileCounting) {
  const QTimer* timer = stopwatch.findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 250);
  EXPECT_FALSE(timer->isActive());
  stopwatch.Start();
  EXPECT_TRUE(timer->isActive());
  stopwatch.Stop();
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
}  // namespace tagvale
