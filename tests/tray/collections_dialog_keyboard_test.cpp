// The collections dialog used from the keyboard and with a screen reader:
// every control named, Tab in reading order, every button reachable, and
// Escape leaving the settings file alone.
#include <QSet>
#include <QToolButton>

#include "collections_dialog_fixture.h"
#include "keyboard_walk.h"

namespace tagvale {
namespace {

class CollectionsDialogKeyboardTest : public test::CollectionsDialogTest {
 protected:
  // Jazz becomes row 0, with its artist override on, and Rock row 1. The wait is needed because
  // focus and Tab work only in an active window. A failed ASSERT here leaves this helper only, so
  // the calling test goes on.
  void OpenWithTwo() {
    Add("/m/jazz", "Jazz", "Various", "", true);
    Add("/m/rock", "Rock");
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }
  // Some widget must hold the focus when this is called, since Qt returns null otherwise and the
  // pointer is dereferenced as it is.
  QWidget& Focus() { return *QApplication::focusWidget(); }
};

TEST_F(CollectionsDialogKeyboardTest, EveryControlHasItsOwnNameAndTheWindowTheProgramsIcon) {
  OpenWithTwo();
  QSet<QString> names, objects;
  for (const test::AccessibleControl& control : test::AccessibleControls(*dialog)) {
    EXPECT_FALSE(control.name.isEmpty()) << control.objectName.toStdString();
    // Two controls with one name would sound alike to a screen reader, so each name may occur
    // once.
    EXPECT_FALSE(names.contains(control.name)) << control.name.toStdString();
    names.insert(control.name);
    objects.insert(control.objectName);
  }
  // Comparing whole sets catches a missing control as well as an added one; a control without an
  // object name would put an empty string into the set and fail too.
  EXPECT_EQ(objects,
            QSet<QString>({"btnNew", "lstPodcast", "txtFolder", "btnBrowseFolder", "txtPodcastName",
                           "chkOverrideMP3Artist", "txtMP3ArtistReplacement", "chkOverrideMP3Album",
                           "txtMP3AlbumReplacement", "chkOverrideMP3Title",
                           "chkPrefixMP3TitleWithDate", "chkResortTrackNo", "btnEdit", "btnDelete",
                           "btnCancel", "btnSave", "btnClose"}));
  EXPECT_FALSE(dialog->windowIcon().isNull());
}

TEST_F(CollectionsDialogKeyboardTest, TabGoesFromTheListThroughTheFieldsToTheButtons) {
  OpenWithTwo();
  List().setFocus(Qt::TabFocusReason);
  test::PressKey(List(), Qt::Key_Down);  // a row loaded: Edit and Delete usable
  // The walk starts at the list and ends on returning there, so btnNew comes last by wrapping
  // round from btnClose. The editing fields are disabled while browsing and are skipped.
  EXPECT_EQ(test::TabOrder(),
            QStringList({"lstPodcast", "btnEdit", "btnDelete", "btnClose", "btnNew"}));

  Button("btnNew").click();
  // From the last rule Tab goes on to "&Save"; "&Cancel" is Shift+Tab or Alt+C away.
  EXPECT_EQ(Focus().objectName(), "txtPodcastName");
  // While adding, btnNew, btnEdit and btnDelete drop out of the walk, and it wraps through the
  // list and the folder back to the name.
  EXPECT_EQ(test::TabOrder(),
            QStringList({"txtPodcastName", "chkOverrideMP3Artist", "txtMP3ArtistReplacement",
                         "chkOverrideMP3Album", "txtMP3AlbumReplacement", "chkOverrideMP3Title",
                         "chkPrefixMP3TitleWithDate", "chkResortTrackNo", "btnSave", "btnClose",
                         "lstPodcast", "txtFolder", "btnBrowseFolder"}));
  Button("btnSave").setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Focus(), Qt::Key_Backtab);
  EXPECT_EQ(Focus().objectName(), "btnCancel");
}

TEST_F(CollectionsDialogKeyboardTest, EveryCommandWorksWithItsMnemonic) {
  OpenWithTwo();
  // Must be set before the browse button is pressed, as the picker's hook returns this value at
  // once.
  picker.picked = "/m/new";
  List().setFocus(Qt::TabFocusReason);
  const auto press = [this](Qt::Key key) { test::PressMnemonic(*dialog, key); };
  press(Qt::Key_N);  // &New
  EXPECT_EQ(Focus().objectName(), "txtPodcastName");
  QTest::keyClicks(&Focus(), "Blues");
  press(Qt::Key_F);  // Source &Folder
  EXPECT_EQ(Focus().objectName(), "txtFolder");
  QTest::keyClick(&Focus(), Qt::Key_Tab);
  QTest::keyClick(&Focus(), Qt::Key_Space);  // the browse button
  EXPECT_EQ(Edit("txtFolder").text(), "/m/new");
  press(Qt::Key_S);  // &Save
  // The new collection is stored last and gets the next number, 3.
  EXPECT_EQ(Stored(), QStringList({"Jazz;/m/jazz;1", "Rock;/m/rock;2", "Blues;/m/new;3"}));

  press(Qt::Key_Y);  // &Your MP3 Collections
  EXPECT_EQ(Focus().objectName(), "lstPodcast");
  QTest::keyClick(&Focus(), Qt::Key_Down);
  press(Qt::Key_E);  // &Edit
  EXPECT_TRUE(Button("btnSave").isEnabled());
  press(Qt::Key_C);  // &Cancel
  // Cancel leaves the row loaded, which keeps Delete enabled for the next mnemonic.
  EXPECT_FALSE(Button("btnSave").isEnabled());
  press(Qt::Key_D);  // &Delete, answered Yes
  // No answer is queued, so the recorded box falls back to Yes; three collections become two.
  EXPECT_EQ(Stored().size(), 2);
  press(Qt::Key_L);  // C&lose
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CollectionsDialogKeyboardTest, EscapeAfterChangesClosesTheDialogAndSavesNothing) {
  const struct {
    const char* what;
    bool adding;  // New, or Edit of the second row
    const char* focus;
  } cases[] = {
      {"new, in the name", true, "txtPodcastName"},
      {"new, on the last rule", true, "chkResortTrackNo"},
      {"new, on the browse button", true, "btnBrowseFolder"},
      {"edit, in the folder", false, "txtFolder"},
      {"edit, in the list", false, "lstPodcast"},
      {"edit, on Save", false, "btnSave"},
  };
  // Each pass adds its two collections to the same settings and replaces the dialog, so the file
  // is read again after opening instead of once for all cases.
  for (const auto& c : cases) {
    OpenWithTwo();
    const std::string before = settings.ReadFile();
    if (c.adding) {
      Button("btnNew").click();
      test::Type(Edit("txtPodcastName"), "Blues");
    } else {
      test::ClickRow(List(), 1, true);
    }
    // Both ways of starting leave these controls enabled, so every case has an unsaved change to
    // lose.
    test::Retype(Edit("txtFolder"), "/m/changed");
    Check("chkResortTrackNo").setChecked(true);
    // The focus is set last because Escape goes to the focused widget first, and each of these
    // kinds of widget could treat the key in its own way.
    Find<QWidget>(c.focus).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Focus(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible()) << c.what;
    EXPECT_EQ(settings.ReadFile(), before) << c.what;
    // The list of boxes is not cleared between passes, so a question asked in any earlier case
    // would show here as well.
    EXPECT_TRUE(boxes.shown.empty()) << c.what;
  }
}

}  // namespace
}  // namespace tagvale
