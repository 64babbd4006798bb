// A run killed with SIGKILL at random moments: every file is whole, with its
// old tag or a new one and its audio as it was; after
// `tagvale --undo-last-run` every file is byte-identical to before the run,
// its modification time too; the next run, with the state the runs keep,
// leaves every file as the rules want it and removes the new files the
// killed run left. (That each journal flush comes before the
// writes it covers, and each grown file's flush before its rename, which a
// kill cannot show, is shown by the engine's and the run's tests.)
#include <signal.h>
#include <sys/file.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "generated_world.h"
#include "id3/tag/id3_tag.h"
#include "mutagen_texts.h"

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

// The new files grown tags are written into, in every folder of the world.
std::vector<std::filesystem::path> NewFilesIn(const GeneratedWorld& world) {
  std::vector<std::filesystem::path> found;
  std::set<std::filesystem::path> folders;
  for (const auto& file : world.Files()) folders.insert(file.parent_path());
  for (const auto& folder : folders) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with(".tagvale-")) found.push_back(entry.path());
    }
  }
  return found;
}

// What every file must hold after a run that went to its end: nothing left
// for a run to change, and the values of the rules as mutagen reads them.
void ExpectEveryFileAsTheRulesWant(const GeneratedWorld& world, const std::string& showAlbum) {
  const test::Outcome check = test::RunTagvale(
      {"--run-now", "--dry-run", "--json", "--full", "--data-dir", world.DataDirArgument()});
  ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
  EXPECT_TRUE(QJsonDocument::fromJson(check.out.toUtf8())["changes"].toArray().isEmpty())
      << check.out.toStdString();
  const QJsonObject texts = test::MutagenTexts(world.Files());
  ASSERT_FALSE(texts.isEmpty()) << "mutagen cannot read the files";
  for (const auto& file : world.Files()) {
    const QJsonObject frames = texts[QString::fromStdString(file.string())].toObject();
    const std::string folder = file.parent_path().filename().string();
    if (folder == "show" && file.filename() != "riff.mp3") {
      EXPECT_EQ(frames["TALB"].toString().toStdString(), showAlbum) << file;
      EXPECT_EQ(frames["TPE1"].toString(), "New artist") << file;
    }
    if (folder == "shared") {
      EXPECT_EQ(frames["TPE1"].toString(), "Zulu artist") << file;
      EXPECT_EQ(frames["TALB"].toString(), "Alpha album") << file;
    }
  }
}

TEST(KilledRunTest, AfterKillsAtAnyMomentOfRunsWithAStateTheNextRunLeavesEveryFileRight) {
  KillMoments moments;
  SCOPED_TRACE("seed " + std::to_string(moments.Seed()));
  test::TempDir dir;
  GeneratedWorld world(dir.path(), kFilesPerKind);
  ASSERT_EQ(test::RunTagvale({"--run-now", "--data-dir", world.DataDirArgument()}).exitCode, 0);
  // Past the margin within which a change time is not trusted: the state
  // then knows the files the first run found right.
  QThread::msleep(2100);
  ASSERT_EQ(test::RunTagvale({"--run-now", "--data-dir", world.DataDirArgument()}).exitCode, 0);
  for (int round = 0; round < kRounds; ++round) {
    // Every other round the rules change, so that the killed run writes.
    const std::string album = "Album " + std::to_string(round / 2);
    world.SetShowAlbum(album);
    const qint64 killAfter = moments.Next();
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(killAfter) +
                 " ms");
    ASSERT_NO_FATAL_FAILURE(RunAndKill(world, killAfter));
    const test::Outcome next =
        test::RunTagvale({"--run-now", "--data-dir", world.DataDirArgument()});
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    ExpectEveryFileAsTheRulesWant(world, album);
  }
}

TEST(KilledRunTest, NewFilesARunKilledWhileTagsGrowLeftAreRemovedByTheNextRun) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    test::TempDir dir;
    const GeneratedWorld world(dir.path(), kFilesPerKind);
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(StartRun(world, process));
    // Killed as soon as a grown tag's new file is there.
    while (process.state() != QProcess::NotRunning && NewFilesIn(world).empty()) {
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    process.waitForFinished(120000);
    const std::vector<std::filesystem::path> left = NewFilesIn(world);
    if (left.empty()) continue;  // killed between the rename and the next new file

    // A new file of a run still going (of another data folder, say): locked by its maker.
    const std::filesystem::path going =
        world.Files().front().parent_path() / ".tagvale-00000000000000aa.tmp";
    test::WriteFileBytes(going, test::ToBytes("being written"));
    QFile goingFile(QString::fromStdString(going.string()));
    ASSERT_TRUE(goingFile.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(goingFile.handle(), LOCK_EX | LOCK_NB), 0);
    const test::Outcome next =
        test::RunTagvale({"--run-now", "--data-dir", world.DataDirArgument()});
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_EQ(NewFilesIn(world), std::vector<std::filesystem::path>({going}))
        << left.size() << " left by the killed run";
    ExpectEveryFileAsTheRulesWant(world, GeneratedWorld::kShowAlbum);
    return;
  }
  FAIL() << "no kill left a new file behind in 20 runs";
}

}  // namespace
}  // namespace tagvale
