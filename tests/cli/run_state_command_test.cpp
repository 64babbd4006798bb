// The run with its state, end to end through the command line: a run after
// one that left the files right reads none of them, and every change that
// needs work is seen; --full, the dry run's count and the undo.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include "generated_world.h"
#include "mutagen_texts.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;
using test::GeneratedWorld;
using test::RunTagvale;

// Longer than the margin within which a run does not trust a change time.
constexpr unsigned long kPastTheMargin = 2100;

class RunStateCommandTest : public testing::Test {
 protected:
  RunStateCommandTest() : world_(dir_.path(), 2) {}

  test::Outcome Run(const QStringList& options = {}) {
    const test::Outcome outcome =
        RunTagvale(QStringList{"--run-now", "--data-dir", world_.DataDirArgument()} + options);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    return outcome;
  }
  // The dry run's report as JSON.
  QJsonObject DryRun(const QStringList& options = {}) {
    return QJsonDocument::fromJson(Run(QStringList{"--dry-run", "--json"} + options).out.toUtf8())
        .object();
  }
  // Runs until the state knows every file the runs leave right.
  void Settle() {
    Run();
    QThread::msleep(kPastTheMargin);
    Run();
    QThread::msleep(kPastTheMargin);
    Run();
  }
  fs::path ShowFile(int number, const char* kind = "v23 in place") const {
    return dir_.path() / "show" / (std::string(kind) + " " + std::to_string(number) + ".mp3");
  }
  QString Album(const fs::path& file) const {
    const QJsonObject texts = test::MutagenTexts({file});
    return texts.value(QString::fromStdString(file.string())).toObject().value("TALB").toString();
  }

  test::TempDir dir_;
  GeneratedWorld world_;
};

TEST_F(RunStateCommandTest, AnotherProgramsEditKeepingSizeAndTimeIsSeenAndTaggedAgain) {
  Settle();
  // Every file but the one left alone as another container.
  const QJsonObject settled = DryRun();
  EXPECT_EQ(settled["notRead"].toInt(), static_cast<int>(world_.Files().size()) + 2 * 2 - 1);
  EXPECT_TRUE(settled["changes"].toArray().isEmpty());

  const fs::path edited = ShowFile(1);
  const auto size = fs::file_size(edited);
  const auto time = fs::last_write_time(edited);
  const test::Outcome edit = RunTagvale(
      {"tags", "set", QString::fromStdString(edited.string()), "--album", "Edited album"});
  ASSERT_EQ(edit.exitCode, 0) << edit.err.toStdString();
  fs::last_write_time(edited, time);  // touch -r
  ASSERT_EQ(fs::file_size(edited), size);
  ASSERT_EQ(Album(edited), "Edited album");

  const QJsonObject seen = DryRun();
  ASSERT_EQ(seen["changes"].toArray().size(), 1);
  EXPECT_EQ(seen["changes"][0]["file"].toString(), QString::fromStdString(edited.string()));
  Run();
  EXPECT_EQ(Album(edited), GeneratedWorld::kShowAlbum);
}

TEST_F(RunStateCommandTest, FullReadsEveryFileAndWritesAFreshState) {
  Settle();
  const fs::path state = world_.DataDir() / "Tagvale.run.state";
  const auto written = fs::last_write_time(state);
  Run();
  EXPECT_EQ(fs::last_write_time(state), written);  // nothing new was learnt
  EXPECT_EQ(DryRun({"--full"})["notRead"].toInt(), 0);
  Run({"--full"});
  EXPECT_NE(fs::last_write_time(state), written);
  EXPECT_GT(DryRun()["notRead"].toInt(), 0);
}

TEST_F(RunStateCommandTest, FilesAnUndoPutBackAreTaggedByTheNextRun) {
  Settle();
  world_.SetShowAlbum("Second album");
  Run();
  QThread::msleep(kPastTheMargin);
  Run();  // the state knows the files with the second album
  const test::Outcome undo =
      RunTagvale({"--undo-last-run", "--data-dir", world_.DataDirArgument()});
  ASSERT_EQ(undo.exitCode, 0) << undo.err.toStdString();
  ASSERT_EQ(Album(ShowFile(1)), GeneratedWorld::kShowAlbum);
  Run();
  EXPECT_EQ(Album(ShowFile(1)), "Second album");
  EXPECT_EQ(Album(ShowFile(2, "v24 grows")), "Second album");
}

}  // namespace
}  // namespace tagvale
