#include "schedule/schedule_evaluation.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <filesystem>

#include "../run/fake_run_tag.h"
#include "../settings/settings_fixture.h"
#include "run/tag_update_run.h"

namespace tagvale {
namespace {

// A schedule evaluation over a settings file in a temporary folder, with a
// hand-moved clock and a count of the runs it asked for.
class ScheduleEvaluationTest : public testing::Test {
 protected:
  ScheduleEvaluationTest() {
    settings_.document->OpenSettingsDocument();
    QObject::connect(&schedule_, &ScheduleEvaluation::RunRequested, [this] { ++requests_; });
  }

  void Save(const QString& frequency, QTime every = QTime(7, 30, 0), const QString& weekday = "",
            const QString& month = "", int day = 0) {
    settings_.store->SaveSchedule({frequency, every, weekday, month, day});
  }
  // A tick at `time`; the timer is turned on again first, as a finished run does.
  int TickAt(const QDateTime& time) {
    now_ = time;
    const int before = requests_;
    schedule_.EnableTimer();
    schedule_.Tick();
    return requests_ - before;
  }

  test::SettingsFixture settings_;
  QDateTime now_{QDate(2024, 3, 15), QTime(7, 0, 0)};  // a Friday in March
  ScheduleEvaluation schedule_{*settings_.store, nullptr, [this] { return now_; }};
  int requests_ = 0;
};

TEST_F(ScheduleEvaluationTest, SetsTheTimerUpForEachKindAndWhenASchedulesIsSaved) {
  EXPECT_TRUE(schedule_.Timer().isActive());  // on from creation, every second
  EXPECT_EQ(schedule_.Timer().interval(), ScheduleEvaluation::kSecondIntervalMs);
  EXPECT_EQ(schedule_.GetFrequencyIndex(), ScheduleKind::None);

  Save("Hourly");  // saving sets the timer up again at once
  EXPECT_EQ(schedule_.GetFrequencyIndex(), ScheduleKind::Hourly);
  EXPECT_TRUE(schedule_.Timer().isActive());
  EXPECT_EQ(schedule_.Timer().interval(), ScheduleEvaluation::kHourlyIntervalMs);

  for (const char* frequency : {"Daily", "Weekly", "Monthly"}) {
    Save(frequency);
    EXPECT_TRUE(schedule_.Timer().isActive()) << frequency;
    EXPECT_EQ(schedule_.Timer().interval(), ScheduleEvaluation::kSecondIntervalMs) << frequency;
  }
}

TEST_F(ScheduleEvaluationTest, WithoutAScheduleTicksDoNothingAndTheTimerIsLeftAlone) {
  EXPECT_EQ(TickAt(now_), 0);
  const_cast<QTimer&>(schedule_.Timer()).stop();
  schedule_.SetupScheduleTimer();
  EXPECT_FALSE(schedule_.Timer().isActive());
}

TEST_F(ScheduleEvaluationTest, HourlyAsksAtEveryTickAndTurnsTheTimerOff) {
  Save("Hourly");
  now_ = now_.addSecs(3600);
  schedule_.Tick();
  EXPECT_EQ(requests_, 1);
  EXPECT_FALSE(schedule_.Timer().isActive());
  schedule_.EnableTimer();
  EXPECT_TRUE(schedule_.Timer().isActive());
  EXPECT_EQ(schedule_.Timer().interval(), ScheduleEvaluation::kHourlyIntervalMs);
}

TEST_F(ScheduleEvaluationTest, TheStartUpIntervalServesTheFirstTickOnly) {
  // A stored hourly schedule before the timer exists: the timer starts with
  // its one-second start-up interval, as at the program's start.
  Save("Hourly");
  ScheduleEvaluation starting(*settings_.store, nullptr, [this] { return now_; });
  int requests = 0;
  QObject::connect(&starting, &ScheduleEvaluation::RunRequested, [&requests] { ++requests; });
  EXPECT_EQ(starting.Timer().interval(), ScheduleEvaluation::kSecondIntervalMs);

  starting.Tick();
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(starting.Timer().isActive());
  starting.EnableTimer();  // the run's finish
  EXPECT_EQ(starting.Timer().interval(), ScheduleEvaluation::kHourlyIntervalMs);
}

TEST_F(ScheduleEvaluationTest, DailyWeeklyAndMonthKindAskAtTheStoredSecondOfMatchingDays) {
  struct Case {
    const char* what;
    QString frequency, weekday, month;
    QDate date;
    QTime time;
    bool asks;
  };
  const QDate friday(2024, 3, 15), saturday(2024, 3, 16), aprilFriday(2024, 4, 19);
  const QTime due(7, 30, 0);
  const Case cases[] = {
      {"daily at the second", "Daily", "", "", friday, due, true},
      {"daily the next day", "Daily", "", "", saturday, due, true},
      {"daily a second early", "Daily", "", "", friday, QTime(7, 29, 59), false},
      {"daily twelve hours later (PM)", "Daily", "", "", friday, QTime(19, 30, 0), false},
      {"weekly on its day", "Weekly", "Friday", "", friday, due, true},
      {"weekly on another day", "Weekly", "Friday", "", QDate(2024, 3, 14), due, false},
      {"weekly with an unknown name means Saturday", "Weekly", "Caturday", "", QDate(2024, 3, 23),
       due, true},
      {"month kind on any day of the month", "Monthly", "", "March", QDate(2024, 3, 2), due, true},
      {"month kind in another month", "Monthly", "", "March", aprilFriday, due, false},
  };
  // Each case ticks at a moment of its own: a second is looked at only once.
  for (const Case& c : cases) {
    Save(c.frequency, due, c.weekday, c.month, 15);
    EXPECT_EQ(TickAt(QDateTime(c.date, c.time)), c.asks ? 1 : 0) << c.what;
  }
}

TEST_F(ScheduleEvaluationTest, ALateTickStartsTheDueRunOnceButNotAfterAMinute) {
  Save("Daily");
  const QDate day(2024, 3, 15);
  EXPECT_EQ(TickAt(QDateTime(day, QTime(7, 29, 58, 999))), 0);
  EXPECT_EQ(TickAt(QDateTime(day, QTime(7, 30, 3, 1))), 1);  // the busy system skipped 07:30:00
  EXPECT_FALSE(schedule_.Timer().isActive());
  EXPECT_EQ(TickAt(QDateTime(day, QTime(7, 30, 4))), 0);
  EXPECT_EQ(TickAt(QDateTime(day, QTime(7, 30, 4, 500))), 0);  // two ticks in one second

  const QDate next = day.addDays(1);
  EXPECT_EQ(TickAt(QDateTime(next, QTime(7, 29, 58))), 0);
  EXPECT_EQ(TickAt(QDateTime(next, QTime(7, 31, 1))), 0);  // 61 seconds late: missed
}

TEST_F(ScheduleEvaluationTest, DeletedSettingsFileStopsDailyRunsButNotHourlyOnes) {
  Save("Daily");
  const QDateTime due(QDate(2024, 3, 15), QTime(7, 30, 0));
  std::filesystem::remove(settings_.FilePath());
  EXPECT_EQ(TickAt(due), 0);  // the stored time now reads as the integer 0

  Save("Hourly");
  std::filesystem::remove(settings_.FilePath());
  EXPECT_EQ(TickAt(due.addSecs(3600)), 1);  // the kind comes from the document in memory
}

TEST_F(ScheduleEvaluationTest, HandsOverWithRunsAndDropsATickDuringARunNow) {
  Save("Hourly");
  test::FakeTagFiles files;
  TagUpdateRun run([] { return std::vector<CollectionRecord>{}; },
                   [&files] { return std::make_unique<test::FakeRunTag>(files); },
                   QString::fromStdString((settings_.temp / kRunLockFileName).string()));
  ConnectScheduleToRun(schedule_, run);
  const auto waitForRun = [&run] {
    QEventLoop loop;
    QObject::connect(&run, &TagUpdateRun::Finished, &loop, &QEventLoop::quit);
    if (run.IsRunning()) loop.exec();
  };

  // "Run Now", then the hourly tick while that run goes on: dropped, and the
  // timer stays off until the run's finish step turns it on.
  ASSERT_EQ(run.Start(), TagUpdateRun::StartResult::Started);
  schedule_.Tick();
  EXPECT_FALSE(schedule_.Timer().isActive());
  waitForRun();
  EXPECT_TRUE(schedule_.Timer().isActive());

  // A scheduled run: the tick starts it, its finish turns the timer on.
  int finished = 0;
  QObject::connect(&run, &TagUpdateRun::Finished, [&finished] { ++finished; });
  schedule_.Tick();
  EXPECT_TRUE(run.IsRunning());
  waitForRun();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(schedule_.Timer().isActive());
}

}  // namespace
}  // namespace tagvale
