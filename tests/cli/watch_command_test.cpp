// `tagvale --watch` as a service runs it: it tags what is there, then what
// arrives, prints the reports of runs that changed something, and ends on
// SIGTERM, a run going on after the file being saved, with every file whole.
#include <signal.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <regex>

#include "../watch/watch_fixture.h"

namespace tagvale::test {
namespace {

// Counting this line in the output counts the printed reports.
constexpr char kReportLine[] = "Tagvale Processing completed.";

// Runs the real program on a data folder whose settings name one collection.
class WatchCommandTest : public testing::Test {
 protected:
  // The settings must be on disk before the program starts, so they are written here and not in
  // the tests.
  WatchCommandTest() {
    fs::create_directories(dataDir_);
    fs::create_directories(Folder());
    SettingsDocument document(QPath(dataDir_ / kSettingsFileName));
    document.OpenSettingsDocument();
    CollectionStore(document).AddCollection({.PodcastName = "Podcasts",
                                             .MP3Folder = QPath(Folder()),
                                             .OverrideMP3Album = true,
                                             .MP3AlbumReplacement = kNewAlbum});
  }
  // A failed ASSERT leaves a test with the program still running. It is ended here, before the
  // members and with them the temporary folder go away.
  ~WatchCommandTest() override {
    if (watch_.state() != QProcess::NotRunning) {
      watch_.kill();
      watch_.waitForFinished(30000);
    }
  }

  fs::path Folder() const { return dir_ / "podcasts"; }

  void StartWatch() {
    watch_.start(QString::fromStdString(TagvaleExecutable().string()),
                 {"--watch", "--data-dir", QPath(dataDir_)});
    ASSERT_TRUE(watch_.waitForStarted());
  }
  // Waits until the program has printed `count` reports.
  bool WaitForReports(int count) {
    return WaitUntil(
        [&] {
          // Each read takes only what is new, and a report may arrive in pieces, so the output is
          // collected. `count` is therefore the total since the start, not the number of further
          // reports.
          out_ += watch_.readAllStandardOutput();
          return out_.count(kReportLine) >= count;
        },
        std::chrono::seconds(60));
  }
  void Terminate() {
    ::kill(static_cast<pid_t>(watch_.processId()), SIGTERM);
    ASSERT_TRUE(watch_.waitForFinished(60000));
    // Output written while the program was ending is still to be read, or late reports would be
    // missed.
    out_ += watch_.readAllStandardOutput();
    // Dying from the signal itself would count as a crash, so the program has to handle SIGTERM
    // and exit by itself.
    EXPECT_EQ(watch_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watch_.exitCode(), 0);
  }

  TempDir dir_;
  // Initialized from `dir_`, which must stay declared before it.
  const fs::path dataDir_ = dir_ / "data";
  QProcess watch_;
  QByteArray out_;
};

TEST_F(WatchCommandTest, TagsWhatIsThereThenWhatArrivesAndEndsOnSigterm) {
  WriteFileBytes(Folder() / "there.mp3", Episode());
  StartWatch();
  ASSERT_TRUE(WaitForReports(1)) << watch_.readAllStandardError().toStdString();
  EXPECT_TRUE(IsTagged(Folder() / "there.mp3"));
  EXPECT_TRUE(out_.contains("1 file(s) in folder " + QFile::encodeName(QPath(Folder()))));

  WriteFileBytes(Folder() / "arrived.mp3", Episode());
  ASSERT_TRUE(WaitForReports(2));
  EXPECT_TRUE(IsTagged(Folder() / "arrived.mp3"));
  EXPECT_TRUE(out_.contains("2 file(s) in folder "));

  Terminate();
  // `Terminate` has read the remaining output, so a third report would show up in this count.
  EXPECT_EQ(out_.count(kReportLine), 2) << "its own writes started no run";
}

TEST_F(WatchCommandTest, SigtermDuringARunEndsItAfterTheFileBeingSavedWithEveryFileWhole) {
  // Enough files that the run is still going on when the signal arrives.
  constexpr int kFiles = 600;
  const Bytes original = Episode();
  for (int i = 0; i < kFiles; ++i) {
    WriteFileBytes(Folder() / ("episode " + std::to_string(i) + ".mp3"), original);
  }
  StartWatch();
  // The first grown tag's new file beside its original: the run is saving.
  const std::regex temporary(R"(\.tagvale-.*\.tmp)");
  ASSERT_TRUE(WaitUntil([&] {
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
      if (std::regex_match(entry.path().filename().string(), temporary)) return true;
    }
    return false;
  }));
  Terminate();
  const QByteArray err = watch_.readAllStandardError();
  EXPECT_TRUE(err.contains("Stopped before the end")) << err.toStdString();

  int tagged = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
    // A temporary file left by the interrupted save would fail here.
    ASSERT_EQ(entry.path().extension(), ".mp3") << "left behind: " << entry.path();
    if (IsTagged(entry.path())) {
      ++tagged;
    } else {
      // A file is either tagged or still has its original bytes; nothing in between is accepted.
      EXPECT_EQ(ReadFileBytes(entry.path()), original) << entry.path();
    }
  }
  EXPECT_GT(tagged, 0);
  // Together with the check above: the run had begun saving and stopped before the last file.
  EXPECT_LT(tagged, kFiles);
}

}  // namespace
}  // namespace tagvale::test
