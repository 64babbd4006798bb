// The collections dialog's edge cases, its sequences that once changed or
// deleted a collection the fields did not show, its limits, keys and errors.
#include <QToolButton>
#include <filesystem>

#include "collections_dialog_fixture.h"

namespace tagvale {
namespace {

using test::ClickRow;
using test::CollectionsDialogTest;

// Drives a real dialog through its buttons, fields and rows, then compares three views of the
// result: what the widgets show, what the settings store holds and which message boxes were
// recorded. Each test adds its collections before Open, because the dialog lists what it finds
// then. Most tests follow a sequence of New, Edit, Save, Cancel or Delete and check which record
// it reached. The last two call ShowCollectionsDialog instead, which creates the dialog itself.
TEST_F(CollectionsDialogTest, OpensWithTheCallersCaptionAndEveryCollectionWithItsFolder) {
  Add("/m/jazz", "Jazz");
  Add("/m;usic", "Rock;Pop");  // names and folders with ";" stay whole
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Tagvale");
  EXPECT_EQ(Rows(), QStringList({"Jazz | /m/jazz", "Rock;Pop | /m;usic"}));
  EXPECT_EQ(List().headerItem()->text(0), "MP3 Collection Name");
  EXPECT_EQ(List().headerItem()->text(1), "Folder");
  EXPECT_EQ(List().columnWidth(0), 150);
  EXPECT_FALSE(HasSelection());

  ClickRow(List(), 1);
  EXPECT_EQ(Edit("txtPodcastName").text(), "Rock;Pop");
  EXPECT_EQ(Edit("txtFolder").text(), "/m;usic");
  // Saving has to find the same record again although its name and folder both hold ";". The
  // changed flag at index 1 shows that it did, and the empty box list shows that no error was
  // reported on the way.
  Button("btnEdit").click();
  Check("chkResortTrackNo").click();
  Button("btnSave").click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(settings.store->Collections().at(1).ResortTrackNo);
}

TEST_F(CollectionsDialogTest, WithNoCollectionsOnlyNewAndCloseAreUsable) {
  Open();
  EXPECT_EQ(List().topLevelItemCount(), 0);
  // The loops go over whatever buttons, fields and boxes the dialog has, so a control added later
  // is checked too, and the printed name tells which one failed. btnBrowseFolder is a QToolButton,
  // not a QPushButton, and so is not among the buttons here.
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    const bool usable = button->objectName() == "btnNew" || button->objectName() == "btnClose";
    EXPECT_EQ(button->isEnabled(), usable) << button->objectName().toStdString();
  }
  for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
    EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  }
  for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  }
}

TEST_F(CollectionsDialogTest, NewAndSaveAddsAtTheEndAndLeavesNothingSelected) {
  Add("/m/jazz", "Jazz");
  Open();
  // A row is selected before New so that there is a selection for Save to drop; without it the
  // HasSelection check below would prove little.
  ClickRow(List(), 0);
  Button("btnNew").click();
  EXPECT_EQ(dialog->focusWidget(), &Edit("txtPodcastName"));
  test::Type(Edit("txtPodcastName"), "Talk");
  test::Type(Edit("txtFolder"), "/m/talk");
  test::Type(Edit("txtMP3ArtistReplacement"), " Host ");  // kept as typed, blanks included
  // The artist text was typed before this box is ticked, so New has to leave the replacement field
  // open while its box is still off.
  Check("chkOverrideMP3Artist").click();
  Check("chkPrefixMP3TitleWithDate").click();
  Button("btnSave").click();

  EXPECT_EQ(Rows(), QStringList({"Jazz | /m/jazz", "Talk | /m/talk"}));
  EXPECT_FALSE(HasSelection());
  EXPECT_FALSE(Edit("txtPodcastName").isEnabled());
  // Index 1 is the place after Jazz. The title flag, which was not clicked, must stay false, so a
  // box wired to the wrong field shows up here.
  const CollectionRecord added = settings.store->Collections().at(1);
  EXPECT_EQ(added.MP3ArtistReplacement, " Host ");
  EXPECT_TRUE(added.OverrideMP3Artist);
  EXPECT_TRUE(added.PrefixMP3TitleWithDate);
  EXPECT_FALSE(added.OverrideMP3Title);
}

TEST_F(CollectionsDialogTest, SaveWithoutFolderOrNameSaysWhichIsMissingAndFocusesIt) {
  Open();
  Button("btnNew").click();
  test::Type(Edit("txtPodcastName"), "Talk");
  Button("btnSave").click();
  // The refused save left New open, so this goes on with the same draft turned round: first a name
  // without a folder, now a folder without a name. Each save must give its own message.
  test::Retype(Edit("txtPodcastName"), "");
  test::Type(Edit("txtFolder"), "/m/talk");
  Button("btnSave").click();

  // This must be an ASSERT, since the lines below index into the list and would read past its end
  // if a box were missing.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, "Empty Source Folder");
  EXPECT_EQ(boxes.shown[0].text, "Please select source folder");
  EXPECT_EQ(boxes.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(boxes.shown[1].caption, "Empty MP3 Collection Name");
  EXPECT_EQ(boxes.shown[1].text, "Please enter MP3 Collection Name");
  EXPECT_EQ(dialog->focusWidget(), &Edit("txtPodcastName"));
  EXPECT_TRUE(Stored().isEmpty());
  EXPECT_TRUE(dialog->Editor().Adding());
}

TEST_F(CollectionsDialogTest, NewThenCancelWithoutARowKeepsTheTypedValuesButNoRowToDelete) {
  Add("/m/jazz", "Jazz");
  Open();
  Button("btnNew").click();
  test::Type(Edit("txtPodcastName"), "Draft");
  test::Type(Edit("txtFolder"), "/m/draft");
  Button("btnCancel").click();

  EXPECT_EQ(Edit("txtPodcastName").text(), "Draft");
  EXPECT_EQ(Edit("txtFolder").text(), "/m/draft");
  EXPECT_FALSE(Edit("txtFolder").isEnabled());
  EXPECT_FALSE(Button("btnEdit").isEnabled());
  EXPECT_FALSE(Button("btnDelete").isEnabled());
  // Qt ignores click() on a disabled button, so not even the confirmation may appear. If Delete
  // were still enabled here, the box list or the stored row would tell.
  Button("btnDelete").click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Stored(), QStringList({"Jazz;/m/jazz;1"}));
}

TEST_F(CollectionsDialogTest, CancelAfterNewReloadsTheSelectedRowAndMakesItUsableAgain) {
  Add("/m/jazz", "Jazz", "Miles", "", true);
  Open();
  ClickRow(List(), 0);
  // Row 0 stays the selected row while New is open, which gives Cancel something to reload. In the
  // test before this one no row was selected, so the draft stayed in the fields.
  Button("btnNew").click();
  test::Type(Edit("txtPodcastName"), "Draft");
  Button("btnCancel").click();

  EXPECT_EQ(Edit("txtPodcastName").text(), "Jazz");
  EXPECT_EQ(Edit("txtMP3ArtistReplacement").text(), "Miles");
  EXPECT_TRUE(Button("btnDelete").isEnabled());
  // The answer has to be queued before the click, because the confirmation is asked and answered
  // while click() is still running.
  boxes.answers.push_back(QMessageBox::Yes);
  Button("btnDelete").click();
  EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(CollectionsDialogTest, DoubleClickAfterNewEditsThatCollectionInsteadOfAddingACopy) {
  Add("/m/jazz", "Jazz");
  Open();
  Button("btnNew").click();
  ClickRow(List(), 0, true);
  // The double click must end adding. If it did not, Save would append a second Jazz and the
  // stored list below would have two entries.
  EXPECT_FALSE(dialog->Editor().Adding());
  EXPECT_EQ(dialog->focusWidget(), &Edit("txtFolder"));
  Check("chkOverrideMP3Title").click();
  Button("btnSave").click();

  ASSERT_EQ(Stored(), QStringList({"Jazz;/m/jazz;1"}));
  EXPECT_TRUE(settings.store->Collections().at(0).OverrideMP3Title);
}

TEST_F(CollectionsDialogTest, AReplacementTypedWhileItsBoxIsOffIsStoredAndShownEmptyLater) {
  Open();
  Button("btnNew").click();
  test::Type(Edit("txtPodcastName"), "Talk");
  test::Type(Edit("txtFolder"), "/m/talk");
  test::Type(Edit("txtMP3AlbumReplacement"), "Radio");
  Button("btnSave").click();
  // The text and its flag are stored separately: "Radio" is kept with the flag false. Loading the
  // row then shows an empty field because the flag is off, not because the text was lost.
  EXPECT_EQ(settings.store->Collections().at(0).MP3AlbumReplacement, "Radio");
  EXPECT_FALSE(settings.store->Collections().at(0).OverrideMP3Album);

  ClickRow(List(), 0);
  EXPECT_EQ(Edit("txtMP3AlbumReplacement").text(), "");
  // In Edit the box decides whether its field can be typed into.
  ClickRow(List(), 0, true);
  // The box starts unticked, so the first click ticks it and opens the field, and the second
  // unticks it and closes the field again.
  Check("chkOverrideMP3Album").click();
  EXPECT_TRUE(Edit("txtMP3AlbumReplacement").isEnabled());
  Check("chkOverrideMP3Album").click();
  EXPECT_FALSE(Edit("txtMP3AlbumReplacement").isEnabled());
}

TEST_F(CollectionsDialogTest, DeletingTheOnlyCollectionLeavesAnEmptyListAndNothingToEdit) {
  // Both replacement texts and all five flags are set, so fields or boxes that kept the deleted
  // collection's values would be noticed below.
  Add("/m/jazz", "Jazz", "Miles", "Blue", true, true, true, true, true);
  Open();
  ClickRow(List(), 0);
  Button("btnDelete").click();

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Please confirm to delete selected");
  EXPECT_EQ(boxes.shown[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(boxes.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(List().topLevelItemCount(), 0);
  EXPECT_TRUE(Stored().isEmpty());
  EXPECT_FALSE(Button("btnEdit").isEnabled());
  EXPECT_FALSE(Button("btnDelete").isEnabled());
  EXPECT_TRUE(Button("btnNew").isEnabled());
  EXPECT_EQ(Edit("txtPodcastName").text(), "");
  EXPECT_FALSE(Check("chkResortTrackNo").isChecked());
}

// Once: click A, New, Save, Edit, Save overwrote A with the new collection.
TEST_F(CollectionsDialogTest, AfterSavingANewCollectionNeitherItNorTheRowClickedBeforeIsEdited) {
  Add("/m/jazz", "Jazz", "Miles", "Blue", true, false, false, false, true);
  Open();
  // Copies of the whole records are taken, so the comparison with index 0 further down covers
  // every field that the record's equality looks at, not just name and folder.
  const std::vector<CollectionRecord> before = settings.store->Collections();
  ClickRow(List(), 0);
  Button("btnNew").click();
  test::Type(Edit("txtPodcastName"), "Talk");
  test::Type(Edit("txtFolder"), "/m/talk");
  Button("btnSave").click();
  // Saving the new collection left nothing selected, so Edit is disabled and this click does
  // nothing. The tick and the save after it therefore have no collection to act on, neither Jazz
  // nor Talk.
  Button("btnEdit").click();
  Check("chkOverrideMP3Title").click();
  Button("btnSave").click();

  EXPECT_FALSE(Button("btnEdit").isEnabled());
  EXPECT_EQ(Stored(), QStringList({"Jazz;/m/jazz;1", "Talk;/m/talk;2"}));
  EXPECT_EQ(settings.store->Collections().at(0), before.at(0));
  EXPECT_FALSE(settings.store->Collections().at(1).OverrideMP3Title);
}

TEST_F(CollectionsDialogTest, CollectionsOfOneNameEachLoadAndSaveTheirOwnRules) {
  Add("/m/a", "Jazz", "First", "", true, false, false, false, false);
  Add("/m/b", "Jazz", "", "Second", false, true, false, false, true);
  Add("/m/a", "Jazz", "", "", false, false, true, false, false);  // same name and folder
  Open();

  // The rows differ only in their rules, so these values show which record was loaded. Looking a
  // record up by name would give "First" for all three; by name and folder, row 2 would still get
  // the rules of row 0.
  ClickRow(List(), 0);
  EXPECT_EQ(Edit("txtMP3ArtistReplacement").text(), "First");
  EXPECT_FALSE(Check("chkOverrideMP3Title").isChecked());
  ClickRow(List(), 1);
  EXPECT_EQ(Edit("txtMP3ArtistReplacement").text(), "");
  EXPECT_EQ(Edit("txtMP3AlbumReplacement").text(), "Second");
  EXPECT_TRUE(Check("chkOverrideMP3Title").isChecked());
  ClickRow(List(), 2);
  EXPECT_TRUE(Check("chkPrefixMP3TitleWithDate").isChecked());

  // Editing the third changes the third alone, not the first of the same
  // name and folder.
  const std::vector<CollectionRecord> before = settings.store->Collections();
  Button("btnEdit").click();
  Check("chkResortTrackNo").click();
  Button("btnSave").click();
  const std::vector<CollectionRecord> after = settings.store->Collections();
  EXPECT_EQ(after.at(0), before.at(0));
  EXPECT_EQ(after.at(1), before.at(1));
  EXPECT_TRUE(after.at(2).ResortTrackNo);
  EXPECT_TRUE(after.at(2).PrefixMP3TitleWithDate);
}

TEST_F(CollectionsDialogTest, AFolderChangedInEditIsStoredAndPickedWithTheFolderPicker) {
  Add("/m/jazz", "Jazz");
  Add("/m/rock", "Rock");
  Open();
  ClickRow(List(), 1, true);
  picker.picked = std::nullopt;  // cancelled: the field stays
  Find<QToolButton>("btnBrowseFolder").click();
  EXPECT_EQ(Edit("txtFolder").text(), "/m/rock");
  picker.picked = "/m/rock and roll";
  Find<QToolButton>("btnBrowseFolder").click();
  EXPECT_EQ(Edit("txtFolder").text(), "/m/rock and roll");
  // Both calls start in "/m/rock": the cancelled one left the field alone, and the second read the
  // field before its own pick replaced the text.
  EXPECT_EQ(picker.starts, std::vector<QString>({"/m/rock", "/m/rock"}));
  Button("btnSave").click();

  EXPECT_EQ(Stored(), QStringList({"Jazz;/m/jazz;1", "Rock;/m/rock and roll;2"}));
  EXPECT_EQ(Rows(), QStringList({"Jazz | /m/jazz", "Rock | /m/rock and roll"}));
}

TEST_F(CollectionsDialogTest, TypingStopsAtFiftyCharactersButALongerStoredTextStaysWhole) {
  // Sixty characters is above the typing limit of 50 and reaches the store through Add, not
  // through the field. QLineEdit also cuts text set by code to its maximum length, so a fixed
  // limit of 50 would shorten this name on loading, and the next Save would store the short one.
  const QString stored = QString("x").repeated(60);
  Add("/m/long", stored, stored, "", true);
  Open();
  Button("btnNew").click();
  test::Type(Edit("txtPodcastName"), QString("n").repeated(55));
  test::Type(Edit("txtMP3ArtistReplacement"), QString("a").repeated(55));
  test::Type(Edit("txtMP3AlbumReplacement"), QString("b").repeated(55));
  test::Type(Edit("txtFolder"), QString("/f").repeated(40));  // the folder has no limit
  EXPECT_EQ(Edit("txtPodcastName").text().size(), 50);
  EXPECT_EQ(Edit("txtMP3ArtistReplacement").text().size(), 50);
  EXPECT_EQ(Edit("txtMP3AlbumReplacement").text().size(), 50);
  EXPECT_EQ(Edit("txtFolder").text().size(), 80);
  Button("btnCancel").click();

  ClickRow(List(), 0, true);
  EXPECT_EQ(Edit("txtPodcastName").text(), stored);
  EXPECT_EQ(Edit("txtMP3ArtistReplacement").text(), stored);
  test::Type(Edit("txtMP3ArtistReplacement"), "more");  // no room to grow
  // An unrelated flag is changed so that the test can tell that Save really wrote the record, with
  // both 60-character texts unharmed.
  Check("chkOverrideMP3Title").click();
  Button("btnSave").click();
  EXPECT_EQ(settings.store->Collections().at(0).PodcastName, stored);
  EXPECT_EQ(settings.store->Collections().at(0).MP3ArtistReplacement, stored);
  EXPECT_TRUE(settings.store->Collections().at(0).OverrideMP3Title);
}

TEST_F(CollectionsDialogTest, EnterMovesTheFocusLikeTabAndNeverSaves) {
  Open();
  Button("btnNew").click();
  test::Type(Edit("txtPodcastName"), "Talk");
  test::Type(Edit("txtFolder"), "/m/talk");
  Edit("txtPodcastName").setFocus();
  test::PressKey(Edit("txtPodcastName"), Qt::Key_Return);
  EXPECT_EQ(dialog->focusWidget(), &Check("chkOverrideMP3Artist"));
  // Save has the focus here, the place where Enter would most likely press it. Key_Enter is the
  // keypad's key and Key_Return the main one, so the test covers both.
  Button("btnSave").setFocus();
  test::PressKey(Button("btnSave"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(dialog->focusWidget(), &Button("btnClose"));
  EXPECT_TRUE(Stored().isEmpty());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CollectionsDialogTest, LeavingTheTrackOrderBoxGoesToSaveWhileItCanBePressed) {
  Add("/m/jazz", "Jazz");
  Open();
  ClickRow(List(), 0, true);  // Edit: Edit and Delete are disabled, Save enabled
  Check("chkResortTrackNo").setFocus();
  test::PressKey(Check("chkResortTrackNo"), Qt::Key_Return);
  EXPECT_EQ(dialog->focusWidget(), &Button("btnSave"));

  Check("chkResortTrackNo").setFocus();
  // Qt reports Shift+Tab as Key_Backtab. Only the way forward leads to Save; the way back must
  // still reach the box before this one.
  test::PressKey(Check("chkResortTrackNo"), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(dialog->focusWidget(), &Check("chkPrefixMP3TitleWithDate"));
  EXPECT_EQ(Stored(), QStringList({"Jazz;/m/jazz;1"}));
}

TEST_F(CollectionsDialogTest, ErrorsOfTheSettingsFileAreShownAndTheDialogStaysAsItWas) {
  Add("/m/jazz", "Jazz");
  Open();
  Button("btnNew").click();
  test::Type(Edit("txtFolder"), "/m/talk");
  test::Type(Edit("txtPodcastName"), "Talk");
  // insert() puts the character in without a key press, as pasting does. The name is now "Talk"
  // plus one control character, which the store refuses when saving.
  Edit("txtPodcastName").insert(QString("\x01"));  // pasted: the file cannot hold it
  Button("btnSave").click();

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Tagvale");
  EXPECT_EQ(boxes.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(boxes.shown[0].text,
            "PodcastName holds a character that the settings file cannot store.");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->Editor().Adding());
  EXPECT_TRUE(Button("btnSave").isEnabled());
  EXPECT_EQ(Edit("txtPodcastName").text(), "Talk\x01");
  EXPECT_EQ(Stored(), QStringList({"Jazz;/m/jazz;1"}));

  // A file that cannot be written: the dialog still stands, the list unchanged.
  std::filesystem::remove(settings.FilePath());
  // A directory standing at the file's path makes writing fail whatever rights the user has, which
  // removing write permission would not do for root.
  std::filesystem::create_directory(settings.FilePath());
  test::Retype(Edit("txtPodcastName"), "Talk");
  ClickRow(List(), 0);
  boxes.answers.push_back(QMessageBox::Yes);
  Button("btnDelete").click();
  // The three boxes are the refused character from before, the delete confirmation, and at index 2
  // the failed write. The row must still be listed, since nothing was deleted from the file.
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[2].caption, "Tagvale");
  EXPECT_EQ(Rows(), QStringList({"Jazz | /m/jazz"}));
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CollectionsDialogTest, ShowCollectionsDialogShowsAModalDialogUntilItIsClosed) {
  Add("/m/jazz", "Jazz");
  QString caption;
  int rows = -1;
  bool modal = false;
  // This has to be set up before ShowCollectionsDialog, which returns only once the dialog closes;
  // the click on btnClose is what lets it return. The starting values of -1 and false make the
  // checks fail if the callback never runs.
  test::WhenModalShown<CollectionsDialog>([&](CollectionsDialog& shown) {
    caption = shown.windowTitle();
    modal = shown.isModal();
    rows = shown.findChild<QTreeWidget*>("lstPodcast")->topLevelItemCount();
    shown.findChild<QPushButton*>("btnClose")->click();
  });
  ShowCollectionsDialog(*settings.store, "My Collections");
  EXPECT_EQ(caption, "My Collections");
  EXPECT_TRUE(modal);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CollectionsDialogTest, ShowCollectionsDialogShowsWhyTheCollectionsCannotBeRead) {
  SettingsDocument closed(settings.Path() + ".missing");  // never opened
  CollectionStore store(closed);
  // No callback is set up to close a dialog, so the call has to report the error and return by
  // itself.
  ShowCollectionsDialog(store, "Tagvale");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "No active document.");
}

}  // namespace
}  // namespace tagvale
