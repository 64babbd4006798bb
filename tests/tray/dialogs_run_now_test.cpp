// From the dialogs to the files: a collection made in the collections dialog
// and a schedule saved in the schedule dialog, both opened as the tray's menu
// opens them, give a settings file that `tagvale --run-now` runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <map>

#include "../settings/settings_fixture.h"
#include "tagged_mp3_maker.h"
#include "tray/collections_dialog.h"
#include "tray/schedule_dialog.h"
#include "widget_driver.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

// Plays a user's whole path: saves a schedule, adds a collection, then starts the program as a
// separate process and reads the tags it wrote. Control finds a dialog's widget by type and object
// name, and FramesOf turns a file's tag into a map for the checks. The dialogs must be finished
// before the process starts, because the settings file is all that links the two.
template <class Widget>
Widget& Control(QWidget& dialog, const char* name) {
  auto* widget = dialog.findChild<Widget*>(name);
  // A misspelt name or a wrong widget type ends the test with the control's name instead of a null
  // pointer being used.
  if (widget == nullptr) throw std::logic_error(std::string("no control ") + name);
  return *widget;
}

std::map<std::string, std::string> FramesOf(const fs::path& file) {
  std::map<std::string, std::string> frames;
  for (const corpus::TextFrame& frame : corpus::ReadTagOf(file).frames) {
    // If a frame id occurs twice, the last one wins. A missing id makes at() throw in the checks
    // below, which fails the test.
    frames[frame.first] = frame.second;
  }
  return frames;
}

TEST(DialogsRunNowTest, ACollectionAndAScheduleMadeInTheDialogsAreRunByRunNow) {
  test::SettingsFixture settings;  // a first start: no settings file yet
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  test::RecordedMessageBoxes boxes;
  test::RecordedFolderPicker picker;
  const fs::path show = settings.temp / "Morning Show";
  fs::create_directories(show);
  // Both files start with the same old artist and title, so any value expected below must come
  // from the run and not from the test's own preparation.
  const std::vector<corpus::TextFrame> old{{"TPE1", "Old artist"}, {"TIT2", "Old title"}};
  corpus::WriteMp3File(show / "02 - News.mp3", corpus::MakeTag(3, old), 4000);
  corpus::WriteMp3File(show / "01 - Weather.mp3", corpus::MakeTag(4, old), 4000);

  // The steps are registered first because ShowScheduleDialog does not return until its dialog
  // closes. The Save click at the end closes it, and the call then returns true.
  test::WhenModalShown<ScheduleDialog>([](ScheduleDialog& dialog) {
    Control<QComboBox>(dialog, "cmbSchedule").setCurrentText("Daily");
    Control<QTimeEdit>(dialog, "spEvery").setTime(QTime(6, 30));
    Control<QPushButton>(dialog, "btnSave").click();
  });
  EXPECT_TRUE(ShowScheduleDialog(*settings.store));

  // The picker needs its answer before the dialog opens, since btnBrowseFolder is clicked while
  // ShowCollectionsDialog is still running.
  picker.picked = QString::fromStdString(show.string());
  test::WhenModalShown<CollectionsDialog>([](CollectionsDialog& dialog) {
    Control<QPushButton>(dialog, "btnNew").click();
    test::Type(Control<QLineEdit>(dialog, "txtPodcastName"), "Morning Show");
    Control<QToolButton>(dialog, "btnBrowseFolder").click();
    Control<QCheckBox>(dialog, "chkOverrideMP3Artist").click();
    test::Type(Control<QLineEdit>(dialog, "txtMP3ArtistReplacement"), "Radio Anna");
    Control<QCheckBox>(dialog, "chkOverrideMP3Title").click();
    Control<QCheckBox>(dialog, "chkResortTrackNo").click();
    Control<QPushButton>(dialog, "btnSave").click();
    Control<QPushButton>(dialog, "btnClose").click();
  });
  ShowCollectionsDialog(*settings.store, "Tagvale");
  EXPECT_TRUE(boxes.shown.empty());

  QProcess run;
  run.start(QString::fromStdString(test::TagvaleExecutable().string()),
            {"--run-now", "--data-dir", QString::fromStdString(settings.temp.path().string())});
  // This is false if the program fails to start or needs more than 60 seconds, so a hanging run
  // fails the test instead of blocking it.
  ASSERT_TRUE(run.waitForFinished(60000));
  const QString out = QString::fromUtf8(run.readAllStandardOutput());
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QString("2 file(s) in folder %1 for MP3 Collection \"Morning Show\"")
                               .arg(QString::fromStdString(show.string()))))
      << out.toStdString();

  // Titles come from the file names without their number: "01 - Weather" gives "Weather". The
  // track numbers run the other way from those prefixes, with 2 for Weather and 1 for News.
  const std::map<std::string, std::string> weather = FramesOf(show / "01 - Weather.mp3");
  const std::map<std::string, std::string> news = FramesOf(show / "02 - News.mp3");
  EXPECT_EQ(weather.at("TPE1"), "Radio Anna");
  EXPECT_EQ(weather.at("TIT2"), "Weather");
  EXPECT_EQ(weather.at("TRCK"), "2");
  EXPECT_EQ(news.at("TPE1"), "Radio Anna");
  EXPECT_EQ(news.at("TIT2"), "News");
  EXPECT_EQ(news.at("TRCK"), "1");
  EXPECT_EQ(settings.store->Schedule().Every, "06:30:00 AM");
}

}  // namespace
}  // namespace tagvale
