// A run killed with SIGKILL at random moments, then `tagvale --undo-last-run`:
// every file is byte-identical to before the run, its modification time too,
// and the undo succeeds. (That each journal flush comes before the writes it
// covers, which a kill cannot show, is shown in the run's tests.)
#include <signal.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <random>

#include "generated_world.h"

namespace tagvale {
namespace {

using test::GeneratedWorld;

constexpr int kRounds = 8;
constexpr int kFilesPerKind = 10;

void StartRun(const GeneratedWorld& world, QProcess& process) {
  process.start(QString::fromStdString(test::TagvaleExecutable().string()),
                {"--run-now", "--data-dir", world.DataDirArgument()});
  ASSERT_TRUE(process.waitForStarted());
}

TEST(KilledRunTest, UndoAfterAKillAtAnyMomentGivesBackEveryFileAsItWas) {
  // How long a whole run takes here sets the range of the moments.
  qint64 runMilliseconds = 0;
  {
    test::TempDir dir;
    const GeneratedWorld world(dir.path(), kFilesPerKind);
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(StartRun(world, process));
    ASSERT_TRUE(process.waitForFinished(120000));
    runMilliseconds = timer.elapsed();
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<qint64> moment(0, runMilliseconds);

  for (int round = 0; round < kRounds; ++round) {
    test::TempDir dir;
    const GeneratedWorld world(dir.path(), kFilesPerKind);
    const auto before = world.Snapshot();
    const qint64 killAfter = moment(random);
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " ms");

    QProcess process;
    ASSERT_NO_FATAL_FAILURE(StartRun(world, process));
    QThread::msleep(static_cast<unsigned long>(killAfter));
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    process.waitForFinished(120000);

    const test::Outcome undo =
        test::RunTagvale({"--undo-last-run", "--data-dir", world.DataDirArgument()});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    const auto after = world.Snapshot();
    for (const auto& [file, state] : before) {
      EXPECT_TRUE(after.at(file) == state) << file;
    }
  }
}

}  // namespace
}  // namespace tagvale
