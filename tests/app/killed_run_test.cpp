// A run killed with SIGKILL at random moments: every file is whole, with its
// old tag or a new one and its audio as it was; and after
// `tagvale --undo-last-run` every file is byte-identical to before the run,
// its modification time too. (That each journal flush comes before the
// writes it covers, and each grown file's flush before its rename, which a
// kill cannot show, is shown by the engine's and the run's tests.)
#include <signal.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <functional>
#include <map>
#include <random>

#include "generated_world.h"
#include "id3/tag/id3_tag.h"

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

// Moments from the start of a run to its end, as long as a whole run takes here.
class KillMoments {
 public:
  KillMoments() {
    test::TempDir dir;
    const GeneratedWorld world(dir.path(), kFilesPerKind);
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    StartRun(world, process);
    EXPECT_TRUE(process.waitForFinished(120000));
    moment_ = std::uniform_int_distribution<qint64>(0, timer.elapsed());
  }
  unsigned Seed() const { return seed_; }
  qint64 Next() { return moment_(random_); }

 private:
  unsigned seed_ = std::random_device{}();
  std::mt19937 random_{seed_};
  std::uniform_int_distribution<qint64> moment_;
};

void RunAndKill(const GeneratedWorld& world, qint64 killAfter) {
  QProcess process;
  ASSERT_NO_FATAL_FAILURE(StartRun(world, process));
  QThread::msleep(static_cast<unsigned long>(killAfter));
  ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
  process.waitForFinished(120000);
}

// The size of the tag area that starts `bytes` (0 without a tag).
std::size_t TagAreaSize(const test::Bytes& bytes) {
  if (bytes.size() < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') return 0;
  std::size_t size = 0;
  for (int i = 6; i < 10; ++i) size = (size << 7) | (bytes[i] & 0x7F);
  return size + 10;
}

test::Bytes AudioOf(const test::Bytes& bytes) {
  return test::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(TagAreaSize(bytes)), bytes.end());
}

using Snapshot = std::map<std::filesystem::path, test::FileState>;

// Runs over fresh worlds killed at random moments; `check` looks at each
// world afterwards, given its files as they were before.
void AfterKilledRuns(const std::function<void(const GeneratedWorld&, const Snapshot&)>& check) {
  KillMoments moments;
  SCOPED_TRACE("seed " + std::to_string(moments.Seed()));
  for (int round = 0; round < kRounds; ++round) {
    test::TempDir dir;
    const GeneratedWorld world(dir.path(), kFilesPerKind);
    const Snapshot before = world.Snapshot();
    const qint64 killAfter = moments.Next();
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " ms");
    ASSERT_NO_FATAL_FAILURE(RunAndKill(world, killAfter));
    check(world, before);
  }
}

TEST(KilledRunTest, AKillAtAnyMomentLeavesEveryFileWholeWithItsAudio) {
  AfterKilledRuns([](const GeneratedWorld&, const Snapshot& before) {
    for (const auto& [file, state] : before) {
      SCOPED_TRACE(file.string());
      const test::Bytes bytes = test::ReadFileBytes(file);
      if (bytes == state.bytes) continue;
      EXPECT_TRUE(AudioOf(bytes) == AudioOf(state.bytes));
      id3::ID3Tag tag;
      tag.SetFileName(file.string());
      tag.OpenTag();
      EXPECT_TRUE(tag.Header().HasTag());
      EXPECT_EQ(tag.TagDamage(), "");
    }
  });
}

TEST(KilledRunTest, UndoAfterAKillAtAnyMomentGivesBackEveryFileAsItWas) {
  AfterKilledRuns([](const GeneratedWorld& world, const Snapshot& before) {
    const test::Outcome undo =
        test::RunTagvale({"--undo-last-run", "--data-dir", world.DataDirArgument()});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    const Snapshot after = world.Snapshot();
    for (const auto& [file, state] : before) {
      EXPECT_TRUE(after.at(file) == state) << file;
    }
  });
}

}  // namespace
}  // namespace tagvale
