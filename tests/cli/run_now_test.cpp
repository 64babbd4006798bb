// `tagvale --run-now` end to end: the program is started on a data folder made
// for each test, and its output, exit code and files are checked.
#include <gtest/gtest.h>

#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>

#include "../settings/settings_fixture.h"
#include "run/tag_update_run.h"
#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

// The start value -1 differs from both exit codes the tests expect, 0 and 1.
struct Outcome {
  int exitCode = -1;
  QString out, err;
};

// Waits for the program to end before reading, so both texts are complete. If it does not end
// within the minute, the test is marked as failed and still gets an Outcome.
Outcome RunNow(const fs::path& dataDir) {
  QProcess process;
  process.start(QString::fromStdString(test::TagvaleExecutable().string()),
                {"--run-now", "--data-dir", QString::fromStdString(dataDir.string())});
  EXPECT_TRUE(process.waitForFinished(60000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Wraps the collections, which must already be XML, in a complete settings document. An empty text
// gives valid settings that have a Global part but no collection.
std::string SettingsWith(const std::string& podcasts) {
  return std::string(test::kDeclaration) +
         "<ID3Updater><Global><ScheduledFrequency>Hourly</ScheduledFrequency><Every>1</Every>"
         "</Global>" +
         podcasts + "</ID3Updater>";
}

// Here the temporary folder itself is the data folder, and the MP3 folders are made inside it.
class RunNowTest : public testing::Test {
 protected:
  fs::path SettingsPath() const { return dir_ / "DI3DedUrizezi.xml"; }
  void WriteSettings(const std::string& xml) {
    test::WriteFileBytes(SettingsPath(), test::ToBytes(xml));
  }
  // Gives the path as text, ready for the settings XML. Calling it for a folder that already
  // exists does no harm.
  std::string Folder(const std::string& name) const {
    fs::create_directories(dir_ / name);
    return (dir_ / name).string();
  }

  test::TempDir dir_;
};

TEST_F(RunNowTest, WithoutCollectionsWarnsAndWritesNothing) {
  const QString warning =
      "No Collection found: You can not run it until you have created some MP3 Collection "
      "entries\n";
  // Missing settings and settings without a collection must give the same warning and exit code.
  // In the first case the run must not create a settings file either.
  const Outcome noFile = RunNow(dir_.path());
  EXPECT_EQ(noFile.exitCode, 1);
  EXPECT_EQ(noFile.err, warning);
  EXPECT_TRUE(noFile.out.isEmpty());
  EXPECT_FALSE(fs::exists(SettingsPath()));

  WriteSettings(SettingsWith(""));
  const test::Bytes before = test::ReadFileBytes(SettingsPath());
  const Outcome globalOnly = RunNow(dir_.path());
  EXPECT_EQ(globalOnly.exitCode, 1);
  EXPECT_EQ(globalOnly.err, warning);
  EXPECT_EQ(test::ReadFileBytes(SettingsPath()), before);
}

TEST_F(RunNowTest, SettingsThatCannotBeLoadedAreReportedAndLeftUntouched) {
  // Both elements are left open, so the text is not well-formed XML and loading fails before any
  // collection is known.
  WriteSettings("<ID3Updater><Podcast>");
  const test::Bytes before = test::ReadFileBytes(SettingsPath());
  const Outcome outcome = RunNow(dir_.path());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "Unable to load DI3DedUrizezi.\n");
  EXPECT_TRUE(outcome.out.isEmpty());
  EXPECT_EQ(test::ReadFileBytes(SettingsPath()), before);
}

// Of the three collections only one gets a line. The folder without entries and the missing folder
// are left out, while the folder whose only file is hidden is listed with 0 files.
TEST_F(RunNowTest, PrintsTheHeaderAndOneStatisticsLinePerListedFolder) {
  const std::string empty = Folder("empty");
  const std::string hidden = Folder("hidden;only");
  test::WriteFileBytes(fs::path(hidden) / ".a.mp3", test::ToBytes("x"));
  // The name is escaped in the XML only: &amp; in the settings must come out as a plain & in the
  // statistics, with the inner quotes kept as they are.
  WriteSettings(SettingsWith(test::PodcastXml("Empty", empty) +
                             test::PodcastXml("Hidden &amp; \"quoted\"", hidden) +
                             test::PodcastXml("Gone", (dir_ / "missing").string())));
  const Outcome outcome = RunNow(dir_.path());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();  // no terminal: no progress
  const QStringList lines = outcome.out.split('\n');
  // Five parts are the header, two fixed lines, one statistics line and the empty text after the
  // last line break. The size is asserted because the checks below index into the list.
  ASSERT_EQ(lines.size(), 5) << outcome.out.toStdString();
  // The elapsed time differs from run to run, so only its form is checked; the other lines are
  // compared exactly.
  EXPECT_TRUE(QRegularExpression("^Tagvale Processed Time elapsed \\d\\d:\\d\\d:\\d\\d$")
                  .match(lines[0])
                  .hasMatch())
      << lines[0].toStdString();
  EXPECT_EQ(lines.mid(1), QStringList({"Tagvale Processing completed.", "Info of Processed:",
                                       QString("0 file(s) in folder %1 for MP3 Collection "
                                               "\"Hidden & \"quoted\"\"")
                                           .arg(QString::fromStdString(hidden)),
                                       ""}));
}

TEST_F(RunNowTest, AnErrorNamesTheFileItConcernsOnce) {
  // A folder named like an MP3 file passes the listing and cannot be read as one.
  const std::string show = Folder("show");
  fs::create_directories(fs::path(show) / "x.mp3");
  WriteSettings(SettingsWith(test::PodcastXml("Show", show, "A", "True")));
  const Outcome outcome = RunNow(dir_.path());
  EXPECT_EQ(outcome.exitCode, 1);
  // Comparing the whole error output, not just a part of it, shows that the path appears once and
  // that no second message follows.
  EXPECT_EQ(outcome.err, QString("tagvale: Application Error: %1/x.mp3: Is a directory\n")
                             .arg(QString::fromStdString(show)));
  EXPECT_TRUE(outcome.out.contains("1 file(s) in folder")) << outcome.out.toStdString();
}

TEST_F(RunNowTest, AnotherRunOnTheSameDataFolderMakesItStop) {
  WriteSettings(SettingsWith(test::PodcastXml("Show", Folder("show"))));
  // The test takes the lock under the name the run itself uses, and holds it until the end of the
  // test, when the destructor releases it. With a timeout of 0, tryLock does not wait.
  QLockFile lock(QString::fromStdString((dir_ / kRunLockFileName).string()));
  ASSERT_TRUE(lock.tryLock(0));
  const Outcome outcome = RunNow(dir_.path());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_TRUE(outcome.err.startsWith("tagvale: another run or an undo is going on"))
      << outcome.err.toStdString();
  // The run must give up before it prints even the header of its statistics.
  EXPECT_TRUE(outcome.out.isEmpty());
}

}  // namespace
}  // namespace tagvale
