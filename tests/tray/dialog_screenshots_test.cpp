// Pictures of both dialogs in their main states for the README, drawn by the
// real dialogs offscreen. Runs only when TAGVALE_SCREENSHOT_DIR names the
// folder to write them to (tools/dialog_screenshots.sh sets it).
#include <QComboBox>
#include <QDir>
#include <QTimeEdit>

#include "collections_dialog_fixture.h"
#include "tray/schedule_dialog.h"

namespace tagvale {
namespace {

class DialogScreenshots : public test::CollectionsDialogTest {
 protected:
  void SetUp() override {
    folder_ = qEnvironmentVariable("TAGVALE_SCREENSHOT_DIR");
    if (folder_.isEmpty()) GTEST_SKIP() << "TAGVALE_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder_));
  }
  void Save(QWidget& widget, const QString& name) {
    ASSERT_TRUE(widget.grab().save(QDir(folder_).filePath(name + ".png")));
  }

  QString folder_;
};

TEST_F(DialogScreenshots, CollectionsDialog) {
  Add("/home/anna/Music/Jazz", "Jazz Classics", "Various Artists", "", true, true, false, true);
  Add("/home/anna/Podcasts/Morning News", "Morning News", "", "Morning News", false, true, true,
      false, true);
  Add("/home/anna/Music/Live Recordings", "Live Recordings", "", "", false, false, false, true);
  Open();
  test::ClickRow(List(), 1);
  Save(*dialog, "collections_dialog_browse");
  Button("btnEdit").click();
  Save(*dialog, "collections_dialog_edit");
}

TEST_F(DialogScreenshots, ScheduleDialog) {
  settings.store->SaveSchedule({"Weekly", QTime(21, 30), "Thursday", "", 0});
  ScheduleDialog schedule(*settings.store);
  schedule.show();
  Save(schedule, "schedule_dialog_weekly");
  auto& frequency = *schedule.findChild<QComboBox*>("cmbSchedule");
  frequency.setCurrentText("Daily");
  schedule.findChild<QTimeEdit*>("spEvery")->setTime(QTime(7, 0));
  Save(schedule, "schedule_dialog_daily");
  frequency.setCurrentText("Hourly");
  Save(schedule, "schedule_dialog_hourly");
}

}  // namespace
}  // namespace tagvale
