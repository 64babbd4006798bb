/*
 * Drives TagUpdateRun with its worker thread against fake tag files, a temporary folder and, in
 * runs from MakeRun, a fake clock. A test calls Start and then lets WaitForFinish turn the event
 * loop, since the finish step arrives through it and adds to reports_. Hooks in files_.onOpen
 * execute on the worker and can hold it at a file or move the clock. Runs in one test use the same
 * lock file path, so one can shut another out.
 */
#include "run/tag_update_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "../base/scoped_locale.h"
#include "fake_run_tag.h"
#include "run_fixture.h"

namespace tagvale {
namespace {

using test::Collection;

class TagUpdateRunTest : public testing::Test {
 protected:
  std::unique_ptr<TagUpdateRun> MakeRun(std::vector<CollectionRecord> collections) {
    // Runs made here share files_, elapsed_ and reports_, so the reports of two runs land in one
    // list. The callbacks keep `this`, which holds because each run is a local of a test body and
    // is destroyed before the fixture.
    auto run = std::make_unique<TagUpdateRun>(
        [collections] { return collections; },
        [this] { return std::make_unique<test::FakeRunTag>(files_); },
        test::QPath(dir_ / kRunLockFileName), nullptr,
        [this] { return QTime(9, 0, 0).addSecs(elapsed_); });
    // No context object is given, so the lambda runs directly in whichever thread emits Finished;
    // that is what makes the thread comparison meaningful.
    QObject::connect(run.get(), &TagUpdateRun::Finished, [this](const RunReport& report) {
      finishedOnOwningThread_ = QThread::currentThread() == qApp->thread();
      reports_.append(report);
    });
    return run;
  }

  // Runs the event loop until `run` has finished (at most 10 s).
  void WaitForFinish(TagUpdateRun& run) {
    QEventLoop loop;
    QObject::connect(&run, &TagUpdateRun::Finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // A run that has already finished would not quit the loop, which would then wait out the full
    // timeout. The assertion below returns only from this helper; the test body goes on.
    if (run.IsRunning()) loop.exec();
    ASSERT_FALSE(run.IsRunning());
  }

  test::ScopedLocale locale_{test::EnglishLocale()};
  test::TempDir dir_;
  test::FakeTagFiles files_;
  // Seconds on the fake clock; moved by the worker, read by the stopwatch.
  std::atomic<int> elapsed_ = 0;
  QList<RunReport> reports_;
  bool finishedOnOwningThread_ = false;
};

TEST_F(TagUpdateRunTest, StartRequestsDuringARunAreDroppedAlsoFromAnotherRunObject) {
  const QString path = test::MakeFile(dir_ / "show", "a.mp3");
  // Declared before the runs so that they outlive them: the worker's hook uses both by reference,
  // and locals are destroyed in reverse order.
  QSemaphore opened, release;
  files_.onOpen = [&](const QString&) {
    opened.release();
    release.acquire();
  };
  const std::vector<CollectionRecord> collections{
      Collection("Show", dir_ / "show", {.album = true})};
  auto run = MakeRun(collections);
  auto otherProcess = MakeRun(collections);  // same data folder: same lock file

  int started = 0;
  QObject::connect(run.get(), &TagUpdateRun::Started, [&] { ++started; });
  EXPECT_EQ(run->Start(), TagUpdateRun::StartResult::Started);
  EXPECT_EQ(started, 1);
  opened.acquire();  // the worker is inside the tagging phase
  EXPECT_EQ(run->Start(), TagUpdateRun::StartResult::Busy);
  EXPECT_EQ(otherProcess->Start(), TagUpdateRun::StartResult::LockedElsewhere);
  release.release();
  WaitForFinish(*run);

  EXPECT_EQ(started, 1);
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_TRUE(finishedOnOwningThread_);
  EXPECT_EQ(files_.saved, QStringList({path}));
  EXPECT_EQ(reports_[0].MessageText(),
            QString("Tagvale Processing completed.\r\nInfo of Processed:\r\n"
                    "1 file(s) in folder %1 for MP3 Collection \"Show\"\r\n")
                .arg(test::QPath(dir_ / "show")));

  // The lock is free again after the finish step.
  files_.onOpen = {};
  // The hook had to be cleared first: with no permit left in `release`, this run's worker would
  // block in it.
  EXPECT_EQ(otherProcess->Start(), TagUpdateRun::StartResult::Started);
  WaitForFinish(*otherProcess);
  EXPECT_EQ(reports_.size(), 2);
}

TEST_F(TagUpdateRunTest, HeaderShowsTheElapsedTimeOfTheFinishingRunAlone) {
  test::MakeFile(dir_ / "show", "a.mp3");
  auto run = MakeRun({Collection("Show", dir_ / "show", {.album = true})});
  int seconds = 5;
  // The clock is never set back: the first run takes it from 0 to 5 s, the second from 5 to 7 s,
  // which must show as 2, not 7. `seconds` changes only between runs.
  files_.onOpen = [&](const QString&) { elapsed_ += seconds; };
  run->Start();
  WaitForFinish(*run);
  seconds = 2;
  run->Start();
  WaitForFinish(*run);
  ASSERT_EQ(reports_.size(), 2);
  EXPECT_EQ(reports_[0].HeaderText(), "Tagvale Processed Time elapsed 00:00:05");
  EXPECT_EQ(reports_[1].HeaderText(), "Tagvale Processed Time elapsed 00:00:02");
}

TEST_F(TagUpdateRunTest, AnErrorIsReportedToTheFinishStepWithTheStatisticsSoFar) {
  // A folder with an .mp3 name is picked up like a file but cannot be opened, which provokes the
  // error.
  std::filesystem::create_directories(dir_ / "show" / "x.mp3");
  auto run = MakeRun({Collection("Show", dir_ / "show", {.album = true})});
  run->Start();
  WaitForFinish(*run);
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0].Error, test::QPath(dir_ / "show" / "x.mp3") + ": cannot open the file");
  EXPECT_EQ(reports_[0].ProcessedInfo.size(), 1);
  EXPECT_EQ(run->Start(), TagUpdateRun::StartResult::Started);
  WaitForFinish(*run);
}

TEST_F(TagUpdateRunTest, CollectionsThatCannotBeReadEndTheRunWithTheirError) {
  TagUpdateRun run(
      []() -> std::vector<CollectionRecord> { throw std::runtime_error("No active document"); },
      [this] { return std::make_unique<test::FakeRunTag>(files_); },
      test::QPath(dir_ / kRunLockFileName));
  QObject::connect(&run, &TagUpdateRun::Finished,
                   [this](const RunReport& report) { reports_.append(report); });
  run.Start();
  WaitForFinish(run);
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0].Error, "No active document");
  EXPECT_TRUE(reports_[0].ProcessedInfo.isEmpty());
}

TEST_F(TagUpdateRunTest, ATagFactoryThatThrowsEndsInAFinishStepWithItsError) {
  test::MakeFile(dir_ / "show", "a.mp3");
  TagUpdateRun run(
      [this] { return std::vector<CollectionRecord>{Collection("Show", dir_ / "show")}; },
      []() -> std::unique_ptr<RunTag> { throw std::runtime_error("no tag engine"); },
      test::QPath(dir_ / kRunLockFileName));
  QObject::connect(&run, &TagUpdateRun::Finished,
                   [this](const RunReport& report) { reports_.append(report); });
  EXPECT_EQ(run.Start(), TagUpdateRun::StartResult::Started);
  // No event loop has turned since Start, so the finish step has not come and the run still counts
  // as running, however soon the factory throws.
  EXPECT_EQ(run.Start(), TagUpdateRun::StartResult::Busy);
  WaitForFinish(run);
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0].Error, "no tag engine");
  EXPECT_TRUE(reports_[0].ProcessedInfo.isEmpty());
  // The lock is free again: the next run starts.
  EXPECT_EQ(run.Start(), TagUpdateRun::StartResult::Started);
  WaitForFinish(run);
  EXPECT_EQ(reports_.size(), 2);
}

}  // namespace
}  // namespace tagvale
