/*
 * Drives the schedule dialog through its widgets and compares the result with the `Global` element
 * of a settings file. A test usually writes that element with Stored(), builds the dialog with
 * Open(), changes fields and clicks Save, then reads the XML back. Stored() has to come first, as
 * the dialog takes its values from the store it is given. Other tests cover the rows each
 * frequency shows and the window height they lead to, the Enter key, a failing save and the modal
 * call with its answer.
 */
#include "tray/schedule_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <memory>

#include "../settings/settings_fixture.h"
#include "settings/settings_error.h"
#include "widget_driver.h"

namespace tagvale {
namespace {

// Positions in the frequency box, counted from 0. The layout test also uses them as indexes into
// its array of heights.
constexpr int kHourly = 0, kDaily = 1, kWeekly = 2;

// The first pixel row below the widget, in its parent's coordinates. QRect::bottom() would give
// one less: y 10 and height 20 end at 30 here, but at 29 there.
int Bottom(const QWidget& widget) {
  return widget.y() + widget.height();
}

class ScheduleDialogTest : public testing::Test {
 protected:
  // A settings file whose `Global` is `global` ("" for none).
  void Stored(const std::string& global) {
    // Callers pass the complete element with its own tags, so an empty string leaves a root with
    // nothing in it.
    settings.WriteFile(std::string(test::kDeclaration) + "<ID3Updater>" + global + "</ID3Updater>");
    ASSERT_TRUE(settings.document->OpenSettingsDocument());
  }
  void Open() {
    dialog = std::make_unique<ScheduleDialog>(*settings.store);
    dialog->show();
    // The activation is not waited for. The tests here ask dialog->focusWidget(), which the window
    // keeps even while it is inactive.
    dialog->activateWindow();
  }

  template <class Widget>
  Widget& Find(const char* name) {
    auto* widget = dialog->findChild<Widget*>(name);
    // gtest reports the exception as a failure of this one test, with the name of the control that
    // was not found.
    if (widget == nullptr) throw std::logic_error(std::string("no control ") + name);
    return *widget;
  }
  QComboBox& Frequency() { return Find<QComboBox>("cmbSchedule"); }
  QComboBox& Weekday() { return Find<QComboBox>("cmbWeekday"); }
  QTimeEdit& Time() { return Find<QTimeEdit>("spEvery"); }
  QWidget& Row(const char* name) { return Find<QWidget>(name); }
  QPushButton& Save() { return Find<QPushButton>("btnSave"); }

  // Declared before the dialog and therefore destroyed after it, as the dialog is built on this
  // store.
  test::SettingsFixture settings;
  test::RecordedMessageBoxes boxes;
  std::unique_ptr<ScheduleDialog> dialog;
};

TEST_F(ScheduleDialogTest, AStoredDailyTimeComesBackWhenSwitchingBackToDaily) {
  Stored(
      "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:00 PM</Every>"
      "</Global>");
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Schedule");
  EXPECT_EQ(Frequency().currentText(), "Daily");
  EXPECT_EQ(Time().time(), QTime(21, 30));
  EXPECT_EQ(Time().text(), "09:30:00 PM");
  EXPECT_TRUE(Row("pnlHour").isVisible());
  EXPECT_FALSE(Row("pnlWeek").isVisible());

  Frequency().setCurrentIndex(kWeekly);
  // The stored time belongs to Daily, so Weekly starts at midnight. Going back to Daily below must
  // bring 21:30 back from the settings, not keep the midnight shown in between.
  EXPECT_EQ(Time().time(), QTime(0, 0));
  EXPECT_EQ(Time().text(), "12:00:00 AM");
  EXPECT_TRUE(Row("pnlWeek").isVisible());
  Frequency().setCurrentIndex(kDaily);
  EXPECT_EQ(Time().time(), QTime(21, 30));
  EXPECT_FALSE(Row("pnlWeek").isVisible());
}

TEST_F(ScheduleDialogTest, HourlyStoresOneAndRemovesTheWeekday) {
  Stored(
      "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>07:00:00 AM</Every>"
      "<Weekday>Thursday</Weekday></Global>");
  Open();
  Frequency().setCurrentIndex(kHourly);
  EXPECT_FALSE(Row("pnlHour").isVisible());
  Save().click();

  // Hourly has no time of day: `Every` becomes 1 in its old place, and the weekday, which only
  // Weekly uses, is gone.
  EXPECT_EQ(settings.GlobalXml(),
            "<Global><ScheduledFrequency>Hourly</ScheduledFrequency><Every>1</Every></Global>");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ScheduleDialogTest, AtTheFirstStartSavingWaitsForAFrequencyAndForWeeklyAWeekday) {
  ASSERT_TRUE(settings.document->OpenSettingsDocument());  // no file yet
  Open();
  EXPECT_EQ(Frequency().currentIndex(), -1);
  EXPECT_EQ(Frequency().currentText(), "");
  EXPECT_EQ(Weekday().currentText(), "");
  EXPECT_EQ(Time().time(), QTime(0, 0));
  for (const char* row : {"pnlWeek", "pnlHour", "pnlMonth"}) EXPECT_FALSE(Row(row).isVisible());
  EXPECT_FALSE(Save().isEnabled());

  // Weekly alone is not enough: Save stays disabled until a weekday is chosen too. The time needs
  // no choice, as midnight is already a valid value.
  Frequency().setCurrentIndex(kWeekly);
  EXPECT_FALSE(Save().isEnabled());
  Weekday().setCurrentText("Thursday");
  EXPECT_TRUE(Save().isEnabled());
  Time().setTime(QTime(7, 0));
  Save().click();

  // With no elements in the file beforehand, the new ones stand in the order they were added, the
  // weekday before the time. Elements that already exist keep their places, as the other tests
  // show.
  EXPECT_EQ(settings.GlobalXml(),
            "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Weekday>Thursday</Weekday>"
            "<Every>07:00:00 AM</Every></Global>");
}

TEST_F(ScheduleDialogTest, AStoredWeekdayThatIsNoItemIsShownAndKept) {
  Stored(
      "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>06:00:00 PM</Every>"
      "<Weekday>Donnerstag</Weekday></Global>");
  Open();
  // No item matches, so nothing is selected and the stored text appears as the placeholder. It
  // still counts as a weekday, which is why Save is enabled and writes it back unchanged.
  EXPECT_EQ(Weekday().currentIndex(), -1);
  EXPECT_EQ(Weekday().placeholderText(), "Donnerstag");  // what the box shows
  EXPECT_TRUE(Save().isEnabled());
  Save().click();
  EXPECT_EQ(settings.GlobalXml(),
            "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>06:00:00 PM</Every>"
            "<Weekday>Donnerstag</Weekday></Global>");
}

TEST_F(ScheduleDialogTest, TheStoredFrequencyIsChosenIgnoringLetterCase) {
  // Matching ignores case, and the box then shows its own spelling. "Monthly" is no item: it is
  // still shown, but Save stays disabled, unlike with an unknown weekday. "daily" can be saved
  // although no time is stored.
  const struct {
    const char* stored;
    int item;
    const char* shown;
    bool saveEnabled;  // weekly needs a weekday, and none is stored here
  } cases[] = {
      {"Hourly", kHourly, "Hourly", true},
      {"daily", kDaily, "Daily", true},
      {"WEEKLY", kWeekly, "Weekly", false},
      {"Monthly", -1, "Monthly", false},
      {"", -1, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Stored(std::string("<Global><ScheduledFrequency>") + c.stored +
           "</ScheduledFrequency></Global>");
    Open();
    EXPECT_EQ(Frequency().currentIndex(), c.item);
    // Without a selected item currentText() is empty, so the stored word has to be read from the
    // placeholder.
    EXPECT_EQ(c.item < 0 ? Frequency().placeholderText() : Frequency().currentText(), c.shown);
    EXPECT_EQ(Save().isEnabled(), c.saveEnabled);
  }
}

TEST_F(ScheduleDialogTest, TheWindowGrowsByTheRowsShownAndEndsSixtyPixelsBelowTheGroup) {
  Stored("");
  Open();
  const QWidget& top = Row("pnlTop");
  const QWidget& week = Row("pnlWeek");
  const QWidget& hour = Row("pnlHour");
  const QGroupBox& group = Find<QGroupBox>("grpSchedule");
  int heights[3] = {};
  // One dialog goes through all three layouts, so every height must come from the rows visible now
  // and not add up from the round before.
  for (const int item : {kHourly, kDaily, kWeekly}) {
    SCOPED_TRACE(item);
    Frequency().setCurrentIndex(item);
    heights[item] = dialog->height();
    EXPECT_EQ(dialog->height(), Bottom(group) + 60);
    // Equal minimum and maximum sizes mean that the user cannot resize the window, yet it must
    // still change its height with each frequency.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(Row("pnlMonth").isVisible());
    EXPECT_EQ(week.isVisible(), item == kWeekly);
    EXPECT_EQ(hour.isVisible(), item != kHourly);
    if (item == kWeekly) {
      // The first row below the top one starts 1 pixel down when it is the weekday and 2 when it
      // is the time. In Weekly the time row follows the weekday row without a gap.
      EXPECT_EQ(week.y(), Bottom(top) + 1);
      EXPECT_EQ(hour.y(), Bottom(week));
    } else {
      EXPECT_EQ(hour.y(), Bottom(top) + 2);
    }
    // Only visible rows count. Hourly leaves just the top row and the margin of 4, Daily adds the
    // time row, and Weekly adds both rows.
    EXPECT_EQ(group.height(), Bottom(top) + (week.isVisible() ? week.height() : 0) +
                                  (hour.isVisible() ? hour.height() : 0) + 4);
    EXPECT_GT(Save().y(), Bottom(group));
    EXPECT_LE(Bottom(Save()), dialog->height());
  }
  // The constant margins cancel out in the differences, which leaves exactly the one row that each
  // step adds.
  EXPECT_EQ(heights[kDaily] - heights[kHourly], hour.height());
  EXPECT_EQ(heights[kWeekly] - heights[kDaily], week.height());
}

TEST_F(ScheduleDialogTest, EnterOnTheFrequencyBoxMovesTheFocusAndSavesNothing) {
  Stored(
      "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:00 PM</Every>"
      "</Global>");
  // Read before the dialog opens, so a write during opening would be noticed as well.
  const std::string before = settings.ReadFile();
  Open();
  Frequency().setFocus();
  test::PressKey(Frequency(), Qt::Key_Return);
  // The weekday row is hidden for Daily, so the next field after the frequency is the time.
  EXPECT_EQ(dialog->focusWidget(), &Time());
  EXPECT_EQ(Frequency().currentText(), "Daily");
  Save().setFocus();
  // The keypad's Enter is a different key code from Return, so it is tested separately. Even on
  // Save itself it only moves on to Cancel, where a QDialog would normally press the button.
  test::PressKey(Save(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(dialog->focusWidget(), &Find<QPushButton>("btnCancel"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(settings.ReadFile(), before);
}

TEST_F(ScheduleDialogTest, EnterInTheOpenListOfTheFrequencyBoxPicksTheItem) {
  Stored(
      "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:00 PM</Every>"
      "</Global>");
  Open();
  Frequency().setFocus();
  Frequency().showPopup();
  QAbstractItemView& list = *Frequency().view();
  // Only highlights Weekly in the list. The box itself still stands at Daily until Enter picks the
  // item.
  list.setCurrentIndex(Frequency().model()->index(kWeekly, 0));
  test::PressKey(list, Qt::Key_Return);
  EXPECT_EQ(Frequency().currentIndex(), kWeekly);
  EXPECT_FALSE(list.isVisible());
  // In the open list Enter belongs to the list, so the focus must not move on as it does with the
  // list closed.
  EXPECT_EQ(dialog->focusWidget(), &Frequency());
}

TEST_F(ScheduleDialogTest, TheHiddenMonthAndDayAreShownAsStored) {
  Stored(
      "<Global><ScheduledFrequency>Monthly</ScheduledFrequency><MonthName>March</MonthName>"
      "<Day>99</Day><Every>01:00:00 AM</Every></Global>");
  Open();
  EXPECT_EQ(Find<QComboBox>("cmbMonth").currentText(), "March");
  // The stored 99 is beyond the largest day, so the field stops at 31. The month fields are filled
  // although their row stays hidden.
  EXPECT_EQ(Find<QSpinBox>("spDay").value(), 31);
  EXPECT_EQ(Time().time(), QTime(1, 0));
  EXPECT_FALSE(Row("pnlMonth").isVisible());
}

TEST_F(ScheduleDialogTest, AnErrorWhileSavingIsShownAndTheDialogStaysOpen) {
  Open();  // over a document that was never opened: no save can succeed
  // Hourly needs no further field, so Save is enabled and the click gets as far as the failing
  // write.
  Frequency().setCurrentIndex(kHourly);
  Save().click();
  // An ASSERT, because the lines below read the first entry and must not run when there is none.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Tagvale");
  EXPECT_EQ(boxes.shown[0].text, "No active document.");
  EXPECT_EQ(boxes.shown[0].kind, MessageKind::Error);
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ScheduleDialogTest, ShowScheduleDialogTellsWhetherTheUserSaved) {
  Stored(
      "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:00 PM</Every>"
      "</Global>");
  for (const char* button : {"btnSave", "btnCancel"}) {
    SCOPED_TRACE(button);
    bool modal = false;
    // Set up before the call below, which does not return until the dialog closes. The function
    // then changes the time and presses the button from inside that call.
    test::WhenModalShown<ScheduleDialog>([&](ScheduleDialog& shown) {
      modal = shown.isModal();
      shown.findChild<QTimeEdit*>("spEvery")->setTime(QTime(6, 15));
      shown.findChild<QPushButton*>(button)->click();
    });
    const bool saved = ShowScheduleDialog(*settings.store);
    EXPECT_TRUE(modal);
    EXPECT_EQ(saved, std::string(button) == "btnSave");
  }
  // Saved once at 06:15; the cancelled second opening changed nothing.
  EXPECT_EQ(settings.GlobalXml(),
            "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>06:15:00 AM</Every>"
            "</Global>");
}

}  // namespace
}  // namespace tagvale
