// The schedule dialog used from the keyboard and with a screen reader: every
// control named, Tab in reading order, A and P in the time field, Escape
// leaving the stored schedule alone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSet>
#include <QTimeEdit>
#include <memory>

#include "../settings/settings_fixture.h"
#include "keyboard_walk.h"
#include "tray/schedule_dialog.h"
#include "widget_driver.h"

namespace tagvale {
namespace {

// Each test drives a real dialog by key events and then looks at the focus, the fields and the
// settings file.
class ScheduleDialogKeyboardTest : public testing::Test {
 protected:
  // May be called again within a test: the file is rewritten, the document read anew and the
  // previous dialog replaced, so each loop round starts from the stored values.
  void Open(const std::string& global) {
    settings.WriteFile(std::string(test::kDeclaration) + "<ID3Updater><Global>" + global +
                       "</Global></ID3Updater>");
    ASSERT_TRUE(settings.document->OpenSettingsDocument());
    dialog = std::make_unique<ScheduleDialog>(*settings.store);
    dialog->show();
    // QApplication::focusWidget() is null while no window of the program is active, so keys are
    // sent only after the dialog has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }
  void OpenWeekly() {
    Open(
        "<ScheduledFrequency>Weekly</ScheduledFrequency><Every>09:30:00 AM</Every>"
        "<Weekday>Monday</Weekday>");
  }
  template <class Widget>
  Widget& Find(const char* name) {
    auto* widget = dialog->findChild<Widget*>(name);
    // Throwing ends the test with the missing control's name, where a null pointer would crash the
    // whole run.
    if (widget == nullptr) throw std::logic_error(std::string("no control ") + name);
    return *widget;
  }
  QTimeEdit& Time() { return Find<QTimeEdit>("spEvery"); }
  QWidget& Focus() { return *QApplication::focusWidget(); }

  // Members are destroyed in reverse order, so the dialog goes before the settings whose store it
  // was built on.
  test::SettingsFixture settings;
  test::RecordedMessageBoxes boxes;
  std::unique_ptr<ScheduleDialog> dialog;
};

TEST_F(ScheduleDialogKeyboardTest, EveryControlHasItsOwnNameAndTheWindowTheProgramsIcon) {
  OpenWeekly();
  const std::vector<test::AccessibleControl> controls = test::AccessibleControls(*dialog);
  QSet<QString> names, objects;
  for (const test::AccessibleControl& control : controls) {
    EXPECT_FALSE(control.name.isEmpty()) << control.objectName.toStdString();
    // Checked before the insert, so a second control with a name already seen is the one reported.
    EXPECT_FALSE(names.contains(control.name)) << control.name.toStdString();
    names.insert(control.name);
    objects.insert(control.objectName);
  }
  // The hidden month row counts too: the walk sees all of them.
  EXPECT_EQ(objects, QSet<QString>({"cmbSchedule", "cmbWeekday", "spEvery", "cmbMonth", "spDay",
                                    "btnSave", "btnCancel"}));
  EXPECT_FALSE(dialog->windowIcon().isNull());
}

TEST_F(ScheduleDialogKeyboardTest, TabFollowsTheRowsFromTopToBottomThenTheButtons) {
  const struct {
    const char* frequency;
    QStringList order;
  } cases[] = {
      {"Hourly", {"cmbSchedule", "btnSave", "btnCancel"}},
      {"Daily", {"cmbSchedule", "spEvery", "btnSave", "btnCancel"}},
      {"Weekly", {"cmbSchedule", "cmbWeekday", "spEvery", "btnSave", "btnCancel"}},
  };
  for (const auto& c : cases) {
    // Only the frequency differs between the rounds. The time and the weekday are stored each
    // time, so a field missing from an expected order is left out because of the frequency, not
    // for want of a value.
    Open(std::string("<ScheduledFrequency>") + c.frequency +
         "</ScheduledFrequency><Every>1</Every><Weekday>Monday</Weekday>");
    // The expected orders begin with the frequency box, so the walk has to start there.
    Find<QComboBox>("cmbSchedule").setFocus(Qt::TabFocusReason);
    EXPECT_EQ(test::TabOrder(), c.order) << c.frequency;
  }
}

TEST_F(ScheduleDialogKeyboardTest, AltWithALabelsLetterGoesToItsFieldAndWithAButtonsPressesIt) {
  const struct {
    Qt::Key key;
    const char* focus;
  } fields[] = {{Qt::Key_W, "cmbWeekday"}, {Qt::Key_R, "spEvery"}, {Qt::Key_F, "cmbSchedule"}};
  OpenWeekly();
  for (const auto& field : fields) {
    test::PressMnemonic(*dialog, field.key);
    EXPECT_EQ(Focus().objectName(), field.focus);
  }
  // Read after the focus moves and before the change, so the comparison below covers only what
  // Cancel does.
  const std::string before = settings.ReadFile();
  Find<QComboBox>("cmbWeekday").setCurrentIndex(4);
  test::PressMnemonic(*dialog, Qt::Key_C);  // &Cancel
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(settings.ReadFile(), before);

  // Cancel closed the first dialog, so Save needs a new one. It starts from Monday again, and
  // index 4 is Friday, as the stored text shows.
  OpenWeekly();
  Find<QComboBox>("cmbWeekday").setCurrentIndex(4);
  test::PressMnemonic(*dialog, Qt::Key_S);  // &Save
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_NE(settings.ReadFile().find("<Weekday>Friday</Weekday>"), std::string::npos);
}

TEST_F(ScheduleDialogKeyboardTest, AAndPInTheAmPmPartChooseAmAndPmAndStayWhenTheFieldIsLeft) {
  // P moves a morning time twelve hours on (09:30 to 21:30, 00:05 to 12:05) and A moves it back.
  // The letter of the half already shown changes nothing, nor does a foreign letter. With "PA" the
  // last letter wins: 09:30, 21:30, 09:30.
  const struct {
    QTime stored;
    const char* typed;
    QTime shown;
  } cases[] = {
      {QTime(9, 30), "P", QTime(21, 30)},  {QTime(21, 30), "a", QTime(9, 30)},
      {QTime(0, 5), "p", QTime(12, 5)},    {QTime(12, 5), "A", QTime(0, 5)},
      {QTime(21, 30), "P", QTime(21, 30)}, {QTime(9, 30), "A", QTime(9, 30)},
      {QTime(9, 30), "x", QTime(9, 30)},   {QTime(9, 30), "PA", QTime(9, 30)},
  };
  for (const auto& c : cases) {
    Open("<ScheduledFrequency>Daily</ScheduledFrequency><Every>" +
         c.stored.toString("hh:mm:ss AP").toStdString() + "</Every>");
    Time().setFocus(Qt::TabFocusReason);  // on the hour
    // Three Tabs go from hour to minute to second to AM/PM, all inside the one field. Focus() is
    // asked anew for each key, as a Tab may move the focus.
    for (int section = 0; section < 3; ++section) QTest::keyClick(&Focus(), Qt::Key_Tab);
    ASSERT_EQ(Time().currentSection(), QDateTimeEdit::AmPmSection);
    QTest::keyClicks(&Focus(), c.typed);
    QTest::keyClick(&Focus(), Qt::Key_Tab);  // leaves the field for Save
    EXPECT_EQ(Focus().objectName(), "btnSave");
    // The time is read only after the field has lost the focus, since an edit can still be
    // corrected or undone at that moment.
    EXPECT_EQ(Time().time(), c.shown) << c.typed;
    // Space presses the focused Save button, so the typed value is followed from the field into
    // the file.
    QTest::keyClick(&Focus(), Qt::Key_Space);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(settings.ReadFile().find("<Every>" + c.shown.toString("hh:mm:ss AP").toStdString() +
                                       "</Every>"),
              std::string::npos)
        << settings.ReadFile();
  }
}

TEST_F(ScheduleDialogKeyboardTest, EscapeAfterChangesClosesTheDialogAndSavesNothing) {
  // Escape is tried from every control the weekly layout shows, because a combo box or a time
  // field gets the key first and could keep it for itself.
  for (const char* focus : {"cmbSchedule", "cmbWeekday", "spEvery", "btnSave", "btnCancel"}) {
    OpenWeekly();
    const std::string before = settings.ReadFile();
    // Both fields now differ from the file (Friday and 18:00 against Monday and 09:30), so a save
    // by mistake would change its text.
    Find<QComboBox>("cmbWeekday").setCurrentIndex(4);
    Time().setTime(QTime(18, 0));
    Find<QWidget>(focus).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Focus(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible()) << focus;
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << focus;
    EXPECT_EQ(settings.ReadFile(), before) << focus;
  }
}

}  // namespace
}  // namespace tagvale
