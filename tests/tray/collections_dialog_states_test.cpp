// From each state of the collections dialog, each event: the controls that
// are enabled, what the fields hold, whether "&Save" adds, the collections
// stored and the message box asked. A row is usable for "&Edit" and
// "&Delete" only while the fields show it, so Save, Cancel without a
// selected row and New leave them disabled.
#include <QStringList>
#include <QToolButton>
#include <map>

#include "collections_dialog_fixture.h"

namespace tagvale {
namespace {

// The dialog states a case can start from; StatesHarness::Enter brings each about with clicks
// alone.
enum class From { Browse, Loaded, New, Edit };
enum class Event {
  ClickB,
  DoubleClickB,
  New,
  Edit,
  Cancel,
  SaveFilled,
  SaveEmpty,
  DeleteYes,
  DeleteNo,
  ToggleArtist,
  ToggleAlbum,
};
// What the settings must hold after the event, used as the key into kStored.
enum class Stored { Kept, Added, FolderChanged, ADeleted };

const char* const kFromNames[] = {"Browse", "Browse with A loaded", "New", "Edit of A"};
const char* const kEventNames[] = {
    "click on B",
    "double-click on B",
    "New",
    "Edit",
    "Cancel",
    "Save filled in",
    "Save with no folder",
    "Delete, Yes",
    "Delete, No",
    "artist override toggled",
    "album override toggled",
};

// The fields: folder, name, artist and album replacements, and the boxes
// as '1'/'0' in the order artist, album, title, date prefix, track order.
struct Fields {
  const char* folder;
  const char* name;
  // The replacement texts are what the field shows, which can differ from what is stored.
  const char* artist;
  const char* album;
  const char* checks;
};

// Collection A ("Jazz") overrides the artist, takes the title from the file
// name and renumbers; its album text is stored but not shown, as its album
// box is off. B ("Rock") the reverse.
constexpr Fields kNone{"", "", "", "", "00000"};
// Read "10101" as artist on, album off, title on, date prefix off, track order on.
constexpr Fields kA{"/m/jazz", "Jazz", "Miles", "", "10101"};
// The stored artist text "Bob" is expected not to show, as B's artist box is off.
constexpr Fields kB{"/m/rock", "Rock", "", "Live", "01010"};
constexpr Fields kTyped{"/m/new", "New", "", "", "00000"};
// Only the folder differs from kA: the name cannot be typed into while editing, so SaveFilled
// leaves "Jazz" in place.
constexpr Fields kAMoved{"/m/new", "Jazz", "Miles", "", "10101"};
constexpr Fields kANoFolder{"", "Jazz", "Miles", "", "10101"};
constexpr Fields kArtistOn{"", "", "", "", "10000"};
constexpr Fields kAlbumOn{"", "", "", "", "01000"};
// Clearing the box by hand disables the artist field but keeps "Miles" in it, unlike loading a
// collection whose box is off, which shows an empty field.
constexpr Fields kAArtistOff{"/m/jazz", "Jazz", "Miles", "", "00101"};
// Ticking the album box does not bring back the stored text "Blue"; the field stays empty.
constexpr Fields kAAlbumOn{"/m/jazz", "Jazz", "Miles", "", "11101"};

// Enabled controls; "Checks" stands for the five check boxes.
constexpr char kBrowsing[] = "New";
// The words are keys of kControlNames, separated by single spaces. A control whose word is absent
// must be disabled, so these strings state both sides.
constexpr char kLoaded[] = "New Edit Delete";
// The artist and album fields are enabled here although their boxes start unticked.
constexpr char kAdding[] = "Save Cancel Folder Name Artist Album Checks";
// Differs from kAdding by the missing Name: an existing collection's name cannot be changed.
constexpr char kEditing[] = "Save Cancel Folder Artist Album Checks";
// A single click during an edit loads the row and enables Edit and Delete, but Save, Cancel, the
// folder and the boxes stay enabled too. The name and both replacement fields are disabled.
constexpr char kClickedWhileEditing[] = "Save Cancel Edit Delete Folder Checks";
constexpr char kEditingArtistOff[] = "Save Cancel Folder Album Checks";

struct Case {
  From from;
  Event event;
  const char* enabled;
  Fields fields;
  // Expected value of Editor().Adding(). From New it stays true after a single click on B, but a
  // double click starts an edit of B and makes it false.
  bool adding;
  Stored stored = Stored::Kept;
  // Caption of the one message box expected; empty means that none may appear.
  const char* box = "";
};

// Four states times eleven events give 44 rows, and nothing checks that the table is complete: a
// new state or event needs its rows added by hand. Where the event's control is disabled, the row
// repeats the starting state, as with Edit from Browse.
const Case kCases[] = {
    {From::Browse, Event::ClickB, kLoaded, kB, false},
    {From::Browse, Event::DoubleClickB, kEditing, kB, false},
    {From::Browse, Event::New, kAdding, kNone, true},
    {From::Browse, Event::Edit, kBrowsing, kNone, false},
    {From::Browse, Event::Cancel, kBrowsing, kNone, false},
    {From::Browse, Event::SaveFilled, kBrowsing, kNone, false},
    {From::Browse, Event::SaveEmpty, kBrowsing, kNone, false},
    {From::Browse, Event::DeleteYes, kBrowsing, kNone, false},
    {From::Browse, Event::DeleteNo, kBrowsing, kNone, false},
    {From::Browse, Event::ToggleArtist, kBrowsing, kNone, false},
    {From::Browse, Event::ToggleAlbum, kBrowsing, kNone, false},

    {From::Loaded, Event::ClickB, kLoaded, kB, false},
    {From::Loaded, Event::DoubleClickB, kEditing, kB, false},
    {From::Loaded, Event::New, kAdding, kNone, true},
    {From::Loaded, Event::Edit, kEditing, kA, false},
    {From::Loaded, Event::Cancel, kLoaded, kA, false},
    {From::Loaded, Event::SaveFilled, kLoaded, kA, false},
    {From::Loaded, Event::SaveEmpty, kLoaded, kA, false},
    {From::Loaded, Event::DeleteYes, kBrowsing, kNone, false, Stored::ADeleted,
     "Delete MP3 Collection"},
    {From::Loaded, Event::DeleteNo, kLoaded, kA, false, Stored::Kept, "Delete MP3 Collection"},
    {From::Loaded, Event::ToggleArtist, kLoaded, kA, false},
    {From::Loaded, Event::ToggleAlbum, kLoaded, kA, false},

    {From::New, Event::ClickB, kClickedWhileEditing, kB, true},
    {From::New, Event::DoubleClickB, kEditing, kB, false},
    {From::New, Event::New, kAdding, kNone, true},
    {From::New, Event::Edit, kAdding, kNone, true},
    {From::New, Event::Cancel, kBrowsing, kNone, false},
    {From::New, Event::SaveFilled, kBrowsing, kTyped, false, Stored::Added},
    {From::New, Event::SaveEmpty, kAdding, kNone, true, Stored::Kept, "Empty Source Folder"},
    {From::New, Event::DeleteYes, kAdding, kNone, true},
    {From::New, Event::DeleteNo, kAdding, kNone, true},
    {From::New, Event::ToggleArtist, kAdding, kArtistOn, true},
    {From::New, Event::ToggleAlbum, kAdding, kAlbumOn, true},

    {From::Edit, Event::ClickB, kClickedWhileEditing, kB, false},
    {From::Edit, Event::DoubleClickB, kEditing, kB, false},
    {From::Edit, Event::New, kEditing, kA, false},
    {From::Edit, Event::Edit, kEditing, kA, false},
    {From::Edit, Event::Cancel, kLoaded, kA, false},
    {From::Edit, Event::SaveFilled, kBrowsing, kAMoved, false, Stored::FolderChanged},
    {From::Edit, Event::SaveEmpty, kEditing, kANoFolder, false, Stored::Kept,
     "Empty Source Folder"},
    {From::Edit, Event::DeleteYes, kEditing, kA, false},
    {From::Edit, Event::DeleteNo, kEditing, kA, false},
    {From::Edit, Event::ToggleArtist, kEditingArtistOff, kAArtistOff, false},
    {From::Edit, Event::ToggleAlbum, kEditing, kAAlbumOn, false},
};

// Each entry reads name;folder;number. Numbers stay without gaps: once A is deleted, Rock moves
// from 2 to 1.
const std::map<Stored, QStringList> kStored = {
    {Stored::Kept, {"Jazz;/m/jazz;1", "Rock;/m/rock;2"}},
    {Stored::Added, {"Jazz;/m/jazz;1", "Rock;/m/rock;2", "New;/m/new;3"}},
    {Stored::FolderChanged, {"Jazz;/m/new;1", "Rock;/m/rock;2"}},
    {Stored::ADeleted, {"Rock;/m/rock;1"}},
};

// Maps the words of the enabled strings to object names. ExpectEnabled walks this whole map, so a
// control left out here is not checked by it.
const std::map<QString, QStringList> kControlNames = {
    {"New", {"btnNew"}},
    {"Edit", {"btnEdit"}},
    {"Delete", {"btnDelete"}},
    {"Cancel", {"btnCancel"}},
    {"Save", {"btnSave"}},
    {"Folder", {"txtFolder"}},
    {"Name", {"txtPodcastName"}},
    {"Artist", {"txtMP3ArtistReplacement"}},
    {"Album", {"txtMP3AlbumReplacement"}},
    {"Checks",
     {"chkOverrideMP3Artist", "chkOverrideMP3Album", "chkOverrideMP3Title",
      "chkPrefixMP3TitleWithDate", "chkResortTrackNo"}},
};

// Must keep the order of Fields::checks, since ExpectFields uses one index for both.
const char* const kCheckNames[] = {"chkOverrideMP3Artist", "chkOverrideMP3Album",
                                   "chkOverrideMP3Title", "chkPrefixMP3TitleWithDate",
                                   "chkResortTrackNo"};

// One case: collections A and B stored, the dialog brought into a state.
class StatesHarness : public test::CollectionsDialogHarness {
 public:
  explicit StatesHarness(From from) {
    // Add takes its flags as artist, title, date prefix, track order, album, whereas
    // Fields::checks has album second. So true, true, false, true, false here is "10101" in kA.
    Add("/m/jazz", "Jazz", "Miles", "Blue", true, true, false, true, false);
    Add("/m/rock", "Rock", "Bob", "Live", false, false, true, false, true);
    Open();
    Enter(from);
    // Boxes that appeared on the way into the state must not count towards the event under test.
    boxes.shown.clear();
  }

  void Enter(From from) {
    switch (from) {
      case From::Browse:
        break;
      case From::Loaded:
        test::ClickRow(List(), 0);
        break;
      case From::New:
        Button("btnNew").click();
        break;
      case From::Edit:
        // Edit acts only on a loaded row, so the row is clicked first; without that the button
        // would be disabled and the state would remain Browse.
        test::ClickRow(List(), 0);
        Button("btnEdit").click();
        break;
    }
  }

  // What a user can do: buttons and boxes are clicked (a disabled one does
  // nothing), and only enabled fields are typed into.
  void Do(Event event) {
    switch (event) {
      case Event::ClickB:
        test::ClickRow(List(), 1);
        break;
      case Event::DoubleClickB:
        test::ClickRow(List(), 1, true);
        break;
      case Event::New:
        Button("btnNew").click();
        break;
      case Event::Edit:
        Button("btnEdit").click();
        break;
      case Event::Cancel:
        Button("btnCancel").click();
        break;
      case Event::SaveFilled:
        // Retype empties the field by a direct call, which works on a disabled field too, so the
        // check is what keeps the simulated user from changing it.
        if (Edit("txtFolder").isEnabled()) test::Retype(Edit("txtFolder"), "/m/new");
        if (Edit("txtPodcastName").isEnabled()) test::Retype(Edit("txtPodcastName"), "New");
        Button("btnSave").click();
        break;
      case Event::SaveEmpty:
        if (Edit("txtFolder").isEnabled()) test::Retype(Edit("txtFolder"), "");
        Button("btnSave").click();
        break;
      case Event::DeleteYes:
      case Event::DeleteNo:
        // The answer has to be queued before the click, because the box is answered while the
        // click is being handled.
        boxes.answers.push_back(event == Event::DeleteYes ? QMessageBox::Yes : QMessageBox::No);
        Button("btnDelete").click();
        // In states where Delete is disabled no box takes the answer, so it is removed rather than
        // left for a later box.
        boxes.answers.clear();
        break;
      case Event::ToggleArtist:
        Check("chkOverrideMP3Artist").click();
        break;
      case Event::ToggleAlbum:
        Check("chkOverrideMP3Album").click();
        break;
    }
  }

  void ExpectEnabled(const char* enabled) {
    // Splitting into words makes the lookup match whole names only.
    const QStringList expected = QString(enabled).split(' ');
    for (const auto& [shortName, names] : kControlNames) {
      for (const QString& name : names) {
        EXPECT_EQ(Find<QWidget>(name.toLatin1()).isEnabled(), expected.contains(shortName))
            << name.toStdString();
      }
    }
    // The folder's browse button goes with the folder field; the list and
    // "C&lose" are always usable.
    EXPECT_EQ(Find<QToolButton>("btnBrowseFolder").isEnabled(), Edit("txtFolder").isEnabled());
    EXPECT_TRUE(List().isEnabled());
    EXPECT_TRUE(Button("btnClose").isEnabled());
  }

  void ExpectFields(const Fields& fields) {
    EXPECT_EQ(Edit("txtFolder").text(), fields.folder);
    EXPECT_EQ(Edit("txtPodcastName").text(), fields.name);
    EXPECT_EQ(Edit("txtMP3ArtistReplacement").text(), fields.artist);
    EXPECT_EQ(Edit("txtMP3AlbumReplacement").text(), fields.album);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Check(kCheckNames[i]).isChecked(), fields.checks[i] == '1') << kCheckNames[i];
    }
  }
};

TEST(CollectionsDialogStatesTest, EachEventFromEachStateLeadsToTheStatesOfTheTable) {
  for (const Case& c : kCases) {
    // The numbers are positions in the enums, counted from 0: "from 2, event 3" is Edit pressed in
    // the New state.
    SCOPED_TRACE(testing::Message()
                 << "from " << static_cast<int>(c.from) << ", event " << static_cast<int>(c.event));
    // Every case gets its own settings and dialog, so no case depends on what an earlier one
    // stored.
    StatesHarness harness(c.from);

    harness.Do(c.event);

    harness.ExpectEnabled(c.enabled);
    harness.ExpectFields(c.fields);
    EXPECT_EQ(harness.dialog->Editor().Adding(), c.adding);
    EXPECT_EQ(harness.Stored(), kStored.at(c.stored));
    if (*c.box == '\0') {
      EXPECT_TRUE(harness.boxes.shown.empty());
    } else {
      // An ASSERT, because the next line reads the first element. When it fails, the remaining
      // cases of the table are not run, whereas a failed EXPECT lets the loop go on.
      ASSERT_EQ(harness.boxes.shown.size(), 1u);
      EXPECT_EQ(harness.boxes.shown[0].caption, c.box);
    }
  }
}

}  // namespace
}  // namespace tagvale
