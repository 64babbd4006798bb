/*
 * Checks the settings document and the collection store against real files in temporary folders:
 * opening, refusing, saving, rolling back and reading back. The store changes the document, the
 * document writes the file, and the tests compare file bytes or look again after Restart, which
 * builds a new document and store over the same path. The document must be opened before the store
 * is used, or the store's operations throw SettingsError. A collection is addressed by position,
 * name and folder; positions count the root's child elements from 0, so a Global element in front
 * puts the first collection at 1.
 */
#include "settings/settings_document.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <functional>

#include "settings_fixture.h"

namespace tagvale {
namespace {

using test::kDeclaration;
using test::PodcastXml;
using test::SettingsFixture;

// Has the same form a save produces, so a file built with it can be compared byte for byte after a
// save. 09:30:00 PM is 21:30, and a daily schedule carries no Weekday element.
const std::string kDailyGlobal =
    "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:00 PM</Every></Global>";

TEST(SettingsDocumentTest, WithoutAFileTheDefaultDocumentStaysInMemoryUntilTheFirstSave) {
  SettingsFixture settings;
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  EXPECT_EQ(settings.document->State(), DocumentState::OpenNotOnDisk);
  // A missing file is not a failed open: the call returns true and leaves no message, unlike a
  // file that exists but does not load.
  EXPECT_TRUE(settings.document->OpenFailureMessage().isEmpty());
  EXPECT_FALSE(std::filesystem::exists(settings.FilePath()));

  // Reading through the store must not create the file either, which is why its absence is checked
  // again after these calls.
  EXPECT_TRUE(test::CollectionList(*settings.store).isEmpty());
  EXPECT_EQ(settings.store->Schedule(), StoredSchedule());
  EXPECT_EQ(settings.store->FrequencyKind(), ScheduleKind::None);
  EXPECT_FALSE(std::filesystem::exists(settings.FilePath()));

  // The first change both creates the file and moves the state to OpenOnDisk. The flags left out
  // here keep their default and are still written, as False.
  settings.store->AddCollection({.PodcastName = "Jazz",
                                 .MP3Folder = "D:\\Music\\Jazz",
                                 .OverrideMP3Artist = true,
                                 .MP3ArtistReplacement = "Artist",
                                 .OverrideMP3Album = true,
                                 .MP3AlbumReplacement = "Album",
                                 .PrefixMP3TitleWithDate = true});
  EXPECT_EQ(settings.document->State(), DocumentState::OpenOnDisk);
  // Compares the whole file, so the element order counts too: it is fixed by the writer and
  // differs from the order of the fields in the record.
  EXPECT_EQ(settings.ReadFile(),
            std::string(kDeclaration) +
                "<ID3Updater><Podcast><MP3Folder>D:\\Music\\Jazz</MP3Folder>"
                "<PodcastName>Jazz</PodcastName><MP3ArtistReplacement>Artist</MP3ArtistReplacement>"
                "<OverrideMP3Artist>True</OverrideMP3Artist>"
                "<MP3AlbumReplacement>Album</MP3AlbumReplacement>"
                "<OverrideMP3Title>False</OverrideMP3Title>"
                "<PrefixMP3TitleWithDate>True</PrefixMP3TitleWithDate>"
                "<ResortTrackNo>False</ResortTrackNo>"
                "<OverrideMP3Album>True</OverrideMP3Album></Podcast></ID3Updater>");
}

// Every operation, each run against a closed document.
const std::pair<const char*, std::function<void(CollectionStore&, SettingsDocument&)>>
    kOperations[] = {
        {"Schedule", [](CollectionStore& s, SettingsDocument&) { s.Schedule(); }},
        {"SaveSchedule",
         [](CollectionStore& s, SettingsDocument&) {
           s.SaveSchedule({"Daily", QTime(9, 0), "", "", 1});
         }},
        {"Collections", [](CollectionStore& s, SettingsDocument&) { s.Collections(); }},
        {"AddCollection",
         [](CollectionStore& s, SettingsDocument&) {
           s.AddCollection({.PodcastName = "M", .MP3Folder = "/m"});
         }},
        {"UpdateCollectionAt",
         [](CollectionStore& s, SettingsDocument&) {
           // The first argument is the key (position, name, folder) of the collection to change,
           // the second the new values. No such collection exists here, but the closed document
           // has to be reported first.
           s.UpdateCollectionAt({1, "M", "/m"}, {.PodcastName = "M", .MP3Folder = "/n"});
         }},
        {"DeleteCollection",
         [](CollectionStore& s, SettingsDocument&) {
           s.DeleteCollection({1, "M", "/m"});
         }},
        {"SaveSettingsDocument",
         [](CollectionStore&, SettingsDocument& d) { d.SaveSettingsDocument(); }},
};

TEST(SettingsDocumentTest, AFileThatDoesNotLoadLeavesTheDocumentClosedAndTheFileAlone) {
  // In turn: an empty file, a declaration without a root, elements left open, tags that do not
  // match, a bare ampersand, binary bytes before the declaration, and two roots. The binary text
  // needs its explicit length of 11 (3 control bytes, 7 letters, 1 high byte), since its leading
  // NUL would otherwise end the string at once.
  const std::string malformed[] = {
      "",
      std::string(kDeclaration),
      std::string(kDeclaration) + "<ID3Updater><Global>",
      std::string(kDeclaration) + "<ID3Updater><Podcast></Global></ID3Updater>",
      std::string(kDeclaration) + "<ID3Updater>" + PodcastXml("A & B", "/m") + "</ID3Updater>",
      std::string("\x00\x01\x02garbage\xff", 11) + kDeclaration,
      "<ID3Updater/><ID3Updater/>",
  };
  for (const std::string& content : malformed) {
    SCOPED_TRACE(content);
    SettingsFixture settings;
    settings.WriteFile(content);
    EXPECT_FALSE(settings.document->OpenSettingsDocument());
    EXPECT_EQ(settings.document->State(), DocumentState::Closed);
    // The name in the message is the file's name without its .xml extension, as SettingsFixture
    // sets it.
    EXPECT_EQ(settings.document->OpenFailureMessage(), "Unable to load DI3DedUrizezi.");
    // FrequencyKind answers None on a closed document instead of throwing, so it is checked here
    // and is not one of kOperations.
    EXPECT_EQ(settings.store->FrequencyKind(), ScheduleKind::None);
    for (const auto& [name, operation] : kOperations) {
      // Caught by hand instead of with EXPECT_THROW so that the text of the error can be compared
      // as well. An operation that returns normally reaches ADD_FAILURE, which records the failure
      // and lets the loop go on to the next one.
      try {
        operation(*settings.store, *settings.document);
        ADD_FAILURE() << name << " did not fail";
      } catch (const SettingsError& error) {
        EXPECT_STREQ(error.what(), "No active document") << name;
      }
    }
    // Compared after the operations have run, so neither the failed open nor a later attempt to
    // save may replace the user's unreadable file.
    EXPECT_EQ(settings.ReadFile(), content);
  }
}

TEST(SettingsDocumentTest, IndentedFileLoadsWithTheSamePositionsAsACompactOne) {
  SettingsFixture compact;
  compact.WriteFile(std::string(kDeclaration) +
                    "<ID3Updater><Global><ScheduledFrequency>Daily</ScheduledFrequency>"
                    "<Every>09:30:00 PM</Every></Global>" +
                    PodcastXml("Jazz", "/m/jazz", " ") + PodcastXml("Rock", "/m/rock") +
                    "</ID3Updater>");
  ASSERT_TRUE(compact.document->OpenSettingsDocument());

  SettingsFixture indented;
  // Differs from the compact file only in form: single quotes in the declaration, mixed line ends,
  // tabs, and comments both before and inside the root. The values and their order are the same.
  indented.WriteFile(
      "<?xml version='1.0' encoding='UTF-8'?>\r\n"
      "<!-- written by hand -->\r\n"
      "<ID3Updater>\r\n"
      "  <Global>\r\n"
      "    <ScheduledFrequency>Daily</ScheduledFrequency>\r\n"
      "    <Every>09:30:00 PM</Every>\r\n"
      "  </Global>\r\n"
      "  <!-- collections -->\r\n"
      "  <Podcast>\r\n"
      "    <MP3Folder>/m/jazz</MP3Folder>\n"
      "    <PodcastName>Jazz</PodcastName>\n"
      "\t\t<MP3ArtistReplacement> </MP3ArtistReplacement>\n"
      "    <OverrideMP3Artist>False</OverrideMP3Artist>\n"
      "    <MP3AlbumReplacement>Album</MP3AlbumReplacement>\n"
      "    <OverrideMP3Title>False</OverrideMP3Title>\n"
      "    <PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate>\n"
      "    <ResortTrackNo>False</ResortTrackNo>\n"
      "    <OverrideMP3Album>False</OverrideMP3Album>\n"
      "  </Podcast>\n  " +
      PodcastXml("Rock", "/m/rock") + "\n</ID3Updater>\n");
  ASSERT_TRUE(indented.document->OpenSettingsDocument());

  // Global is 0, Jazz 1 and Rock 2. If blanks and comments counted as children, Jazz would be at
  // 5, after three runs of blanks, Global and a comment, and keys would depend on how the file is
  // indented.
  EXPECT_EQ(test::CollectionList(*indented.store),
            QStringList({"Jazz;/m/jazz;1", "Rock;/m/rock;2"}));
  EXPECT_EQ(test::CollectionList(*indented.store), test::CollectionList(*compact.store));
  // Compares whole records, flags and replacement texts included, where CollectionList shows just
  // name, folder and position.
  EXPECT_EQ(indented.store->Collections(), compact.store->Collections());
  // A text of blanks alone is content, not layout.
  EXPECT_EQ(indented.store->Collections().front().MP3ArtistReplacement, " ");
  EXPECT_EQ(indented.store->Schedule().Every, "09:30:00 PM");

  // Deleting by a position counted without layout removes the right one.
  indented.store->DeleteCollection({1, "Jazz", "/m/jazz"});
  // Positions close up after a deletion: Rock moves from 2 to 1, so a key read before the deletion
  // no longer fits.
  EXPECT_EQ(test::CollectionList(*indented.store), QStringList({"Rock;/m/rock;1"}));
  // A save writes the compact form whatever was loaded: the hand-made layout and comments are gone
  // and the declaration is the program's own.
  EXPECT_EQ(indented.ReadFile(), std::string(kDeclaration) +
                                     "<ID3Updater><Global><ScheduledFrequency>Daily"
                                     "</ScheduledFrequency><Every>09:30:00 PM</Every></Global>" +
                                     PodcastXml("Rock", "/m/rock") + "</ID3Updater>");
}

TEST(SettingsDocumentTest, MarkupCharactersAndAnyStorableTextRoundTrip) {
  // Covers markup characters, blanks that trimming would lose, a carriage return (which XML
  // readers turn into a line feed when it stands literally in a file), characters of two, three
  // and four UTF-8 bytes, the separator CollectionList uses, and an empty text.
  const QString texts[] = {
      "Tom & Jerry <\"Live\"> 'at' the ]]> end",
      " ",
      "  leading and trailing  ",
      "tab\tline\nreturn\r\nend",
      QString::fromUtf8("Caf\xc3\xa9 \xe2\x99\xab \xf0\x9f\x8e\xb5 \xe4\xb8\xad"),
      "a;b;c",
      "",
  };
  SettingsFixture settings;
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  for (const QString& text : texts) {
    settings.store->AddCollection({.PodcastName = text,
                                   .MP3Folder = text,
                                   .OverrideMP3Artist = true,
                                   .MP3ArtistReplacement = text,
                                   .OverrideMP3Album = true,
                                   .MP3AlbumReplacement = text,
                                   .PrefixMP3TitleWithDate = true});
  }
  const std::string file = settings.ReadFile();
  // Escaped are the ampersand, the less-than sign and the greater-than sign that ends ]]>, which
  // XML does not allow as plain text. Quotes and the other greater-than sign stay as they are.
  EXPECT_NE(file.find("Tom &amp; Jerry &lt;\"Live\"> 'at' the ]]&gt; end"), std::string::npos);

  // The values must come from the file; without the restart the check could pass on what the
  // document still holds in memory.
  ASSERT_TRUE(settings.Restart());
  const std::vector<CollectionRecord> records = settings.store->Collections();
  // Has to be fatal: the loop below indexes texts by the record's number and would run past the
  // end if there were more records.
  ASSERT_EQ(records.size(), std::size(texts));
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(texts[i].toStdString());
    EXPECT_EQ(records[i].PodcastName, texts[i]);
    EXPECT_EQ(records[i].MP3Folder, texts[i]);
    EXPECT_EQ(records[i].MP3ArtistReplacement, texts[i]);
    EXPECT_EQ(records[i].MP3AlbumReplacement, texts[i]);
    EXPECT_TRUE(records[i].OverrideMP3Artist);
    // This flag was not set when adding, while its neighbours were, so a mix-up between the
    // override flags shows up.
    EXPECT_FALSE(records[i].OverrideMP3Title);
    // The last record has an empty name and folder, and even that must read back without a setting
    // error.
    EXPECT_TRUE(records[i].SettingError.isEmpty()) << records[i].SettingError.toStdString();
  }
}

TEST(SettingsDocumentTest, ATextTheFileCannotHoldIsRefusedBeforeAnythingChanges) {
  SettingsFixture settings;
  settings.WriteFile(std::string(kDeclaration) + "<ID3Updater>" + PodcastXml("Jazz", "/m") +
                     "</ID3Updater>");
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  const std::string before = settings.ReadFile();
  // XML 1.0 allows none of these: the control characters U+0007 and U+0000, half of a surrogate
  // pair, and U+FFFF. The NUL is appended as a QChar because a string literal would end at it.
  const QString unstorable[] = {QString("bell") + QChar(7), QString("nul") + QChar(0),
                                QString(QChar(0xD800)) + "lone", QString(QChar(0xFFFF))};
  for (const QString& text : unstorable) {
    EXPECT_THROW(settings.store->AddCollection({.PodcastName = text, .MP3Folder = "/m"}),
                 SettingsError);
    // The key is valid, with position 0 because this file has no Global element, so the refusal
    // can only come from the replacement text. Name and folder are storable: the check must reach
    // the other fields too.
    EXPECT_THROW(settings.store->UpdateCollectionAt(
                     {0, "Jazz", "/m"},
                     {.PodcastName = "Jazz", .MP3Folder = "/m", .MP3ArtistReplacement = text}),
                 SettingsError);
    // The bad text is the weekday here. The file has no schedule yet, so a half-built Global
    // element left in front of the collection would move Jazz from 0 to 1 and fail the list check
    // below.
    EXPECT_THROW(settings.store->SaveSchedule({"Weekly", QTime(1, 0), text, "", 1}), SettingsError);
  }
  EXPECT_EQ(settings.ReadFile(), before);
  EXPECT_EQ(test::CollectionList(*settings.store), QStringList({"Jazz;/m;0"}));
  ASSERT_TRUE(settings.Restart());
}

// Makes every write to a regular file fail while it lives, root included.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &previous_);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the code under test can handle, so it has to be set before the
    // limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    // Only the soft limit changes, so the destructor can raise it again without privileges. 16
    // bytes is less than the XML declaration alone (39 bytes), so no settings file fits. The limit
    // holds for the whole process; keep the object's scope narrow.
    limit.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Undone in reverse order: the limit goes up first, so the signal's old action is not back
    // while writes can still trigger it.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit a second time, at the end of its own life, perhaps while
  // another limit is meant to hold.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

// Makes the settings folder read-only while it lives (no hindrance to root).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Removes just the owner's write bit and keeps the others. Entries in the folder can then not
    // be created, renamed or deleted, while an existing file could still be written in place.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  }
  ~ReadOnlyFolder() {
    // Adds the bit back, so that later saves, and the removal of the folder's content, work again.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

// A write that fails takes its change back: pressing "&Save" again once the
// file can be written stores the collection once, not twice.
TEST(SettingsDocumentTest, AFailedSaveKeepsTheOldFileWholeAndTakesTheChangeBack) {
  // The enumerators are scoped, so Hindrance::ReadOnlyFolder does not hide the class
  // ReadOnlyFolder used below.
  enum class Hindrance { FullDisk, ReadOnlyFolder };
  const CollectionRecord rock{.PodcastName = "Rock", .MP3Folder = "/r"};
  // Each operation as tried while the file cannot be written, then again.
  const std::pair<const char*, std::function<void(CollectionStore&)>> operations[] = {
      {"AddCollection", [&](CollectionStore& s) { s.AddCollection(rock); }},
      {"UpdateCollectionAt",
       [&](CollectionStore& s) {
         // The same key is used for the failed attempt and the second one. It still fits only
         // because the failure left Jazz at position 1 under its old name and folder.
         s.UpdateCollectionAt({1, "Jazz", "/m"}, rock);
       }},
      {"DeleteCollection",
       [](CollectionStore& s) {
         s.DeleteCollection({1, "Jazz", "/m"});
       }},
      {"SaveSchedule",
       [](CollectionStore& s) {
         s.SaveSchedule({"Weekly", QTime(7, 0), "Friday", "", 0});
       }},
  };
  // Matched to operations by index, so keep both in the same order. Global holds position 0:
  // adding gives Rock 2, updating puts Rock in Jazz's place at 1, deleting leaves nothing, and
  // saving the schedule replaces Global without moving Jazz.
  const QStringList afterwards[] = {{"Jazz;/m;1", "Rock;/r;2"}, {"Rock;/r;1"}, {}, {"Jazz;/m;1"}};
  for (const Hindrance hindrance : {Hindrance::FullDisk, Hindrance::ReadOnlyFolder}) {
    // Permission bits do not stop root, so the save would succeed and the expected exception would
    // not come. The size limit does work for root.
    if (hindrance == Hindrance::ReadOnlyFolder && geteuid() == 0) continue;
    for (std::size_t i = 0; i < std::size(operations); ++i) {
      const auto& [name, operation] = operations[i];
      SCOPED_TRACE(std::string(name) +
                   (hindrance == Hindrance::FullDisk ? ", full disk" : ", read-only folder"));
      SettingsFixture settings;
      settings.WriteFile(std::string(kDeclaration) + "<ID3Updater>" + kDailyGlobal +
                         PodcastXml("Jazz", "/m") + "</ID3Updater>");
      ASSERT_TRUE(settings.document->OpenSettingsDocument());
      const std::string before = settings.ReadFile();
      {
        // Optionals let one hindrance be chosen at run time and end it at the closing brace,
        // before the file is read and saved again. It starts only after the file has been written
        // and loaded.
        std::optional<FileSizeLimit> fullDisk;
        std::optional<ReadOnlyFolder> readOnly;
        if (hindrance == Hindrance::FullDisk) fullDisk.emplace();
        if (hindrance == Hindrance::ReadOnlyFolder) readOnly.emplace(settings.temp.path());
        EXPECT_THROW(operation(*settings.store), SettingsError);
      }
      EXPECT_EQ(settings.ReadFile(), before);
      // Counts the entries in the folder: the settings file alone gives 1, a leftover from the
      // broken save would make it 2.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.temp.path()),
                              std::filesystem::directory_iterator()),
                1)
          << "a temporary file was left behind";
      // The document in memory is as the file has it...
      EXPECT_EQ(test::CollectionList(*settings.store), QStringList({"Jazz;/m;1"}));
      // Matters for SaveSchedule, whose failed attempt set Weekly; the other operations do not
      // touch the schedule.
      EXPECT_EQ(settings.store->Schedule().ScheduledFrequency, "Daily");
      // ...so a save of nothing new writes the file as it was...
      settings.document->SaveSettingsDocument();
      // Any remnant of the failed change that the getters above do not show would be written out
      // here and change the bytes.
      EXPECT_EQ(settings.ReadFile(), before);

      // ...and the same operation, tried again, is applied once.
      operation(*settings.store);
      ASSERT_TRUE(settings.Restart());
      EXPECT_EQ(test::CollectionList(*settings.store), afterwards[i]);
    }
  }
}

// A settings file exactly as the program writes it: the schedule first, then
// each collection with its elements in their order, empty texts as an element
// with an empty text, markup characters escaped, other characters in UTF-8.
const char kWrittenFile[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<ID3Updater><Global><ScheduledFrequency>Weekly</ScheduledFrequency>"
    "<Weekday>Thursday</Weekday><Every>09:30:00 PM</Every></Global>"
    "<Podcast><MP3Folder>/home/anna/Music/Jazz</MP3Folder><PodcastName>Jazz</PodcastName>"
    "<MP3ArtistReplacement>Various Artists</MP3ArtistReplacement>"
    "<OverrideMP3Artist>True</OverrideMP3Artist><MP3AlbumReplacement></MP3AlbumReplacement>"
    "<OverrideMP3Title>True</OverrideMP3Title>"
    "<PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate><ResortTrackNo>True</ResortTrackNo>"
    "<OverrideMP3Album>False</OverrideMP3Album></Podcast>"
    "<Podcast><MP3Folder>/m/caf\xc3\xa9;x</MP3Folder>"
    "<PodcastName>Tom &amp; Jerry &lt;\"Live\"> 'at' the ]]&gt; end</PodcastName>"
    "<MP3ArtistReplacement> </MP3ArtistReplacement><OverrideMP3Artist>False</OverrideMP3Artist>"
    "<MP3AlbumReplacement>\xf0\x9f\x8e\xb5\ttab\nline</MP3AlbumReplacement>"
    "<OverrideMP3Title>False</OverrideMP3Title>"
    "<PrefixMP3TitleWithDate>True</PrefixMP3TitleWithDate>"
    "<ResortTrackNo>False</ResortTrackNo><OverrideMP3Album>True</OverrideMP3Album></Podcast>"
    "</ID3Updater>";

TEST(SettingsDocumentTest, AFileAsTheProgramWritesItReadsAndWritesBackTheSameBytes) {
  const std::string written = kWrittenFile;
  // 21:30 is written as 09:30:00 PM. The empty month and the day 0 leave no element in the file,
  // as a weekly schedule stores only frequency, weekday and time.
  const ScheduleRecord schedule{"Weekly", QTime(21, 30), "Thursday", "", 0};
  // Fields left out keep their defaults, and the file still has an element for each: False for a
  // flag, an empty element for Jazz's album replacement.
  const CollectionRecord collections[] = {
      {.PodcastName = "Jazz",
       .MP3Folder = "/home/anna/Music/Jazz",
       .OverrideMP3Artist = true,
       .MP3ArtistReplacement = "Various Artists",
       .OverrideMP3Title = true,
       .ResortTrackNo = true},
      {.PodcastName = "Tom & Jerry <\"Live\"> 'at' the ]]> end",
       .MP3Folder = QString::fromUtf8("/m/caf\xc3\xa9;x"),
       .MP3ArtistReplacement = " ",
       .OverrideMP3Album = true,
       .MP3AlbumReplacement = QString::fromUtf8("\xf0\x9f\x8e\xb5\ttab\nline"),
       .PrefixMP3TitleWithDate = true},
  };

  // The literal is what the program writes for these values.
  SettingsFixture fresh;
  ASSERT_TRUE(fresh.document->OpenSettingsDocument());
  // Saved before the collections, as Global stands first in the expected file.
  fresh.store->SaveSchedule(schedule);
  for (const CollectionRecord& collection : collections) fresh.store->AddCollection(collection);
  EXPECT_EQ(fresh.ReadFile(), written);

  // Loaded and saved as it is, or with a change to the values it already
  // holds: the same bytes.
  const std::pair<const char*, std::function<void(SettingsFixture&)>> saves[] = {
      {"saved as loaded", [](SettingsFixture& s) { s.document->SaveSettingsDocument(); }},
      {"schedule saved unchanged", [&](SettingsFixture& s) { s.store->SaveSchedule(schedule); }},
      {"collections updated unchanged",
       [](SettingsFixture& s) {
         // An update replaces a collection in its place, so the positions in the keys read at the
         // start stay right throughout the loop.
         for (const CollectionRecord& record : s.store->Collections()) {
           s.store->UpdateCollectionAt(record.Key(), record);
         }
       }},
  };
  for (const auto& [name, save] : saves) {
    SCOPED_TRACE(name);
    SettingsFixture settings;
    settings.WriteFile(written);
    ASSERT_TRUE(settings.document->OpenSettingsDocument());
    save(settings);
    EXPECT_EQ(settings.ReadFile(), written);
  }

  // An empty element keeps its form: the root, once its last collection is
  // deleted, is written as one tag.
  SettingsFixture emptied;
  ASSERT_TRUE(emptied.document->OpenSettingsDocument());
  emptied.store->AddCollection(collections[0]);
  // The key is taken from the store, not written out: with no schedule saved the collection is at
  // 0, not at 1 as in the files with a Global element.
  emptied.store->DeleteCollection(emptied.store->Collections().front().Key());
  const std::string emptyRoot = std::string(kDeclaration) + "<ID3Updater/>";
  ASSERT_EQ(emptied.ReadFile(), emptyRoot);
  ASSERT_TRUE(emptied.Restart());
  // Tests the loaded form as well: the single root tag must survive reading and writing, just as
  // the empty album replacement above keeps its separate start and end tags.
  emptied.document->SaveSettingsDocument();
  EXPECT_EQ(emptied.ReadFile(), emptyRoot);
}

// The other tests read files with the program's own reader, which could share a mistake with its
// writer. Here Python's ElementTree reads the saved file and its result is compared with the
// store's records.
TEST(SettingsDocumentTest, AnIndependentXmlParserReadsTheSameValues) {
  const QString python = QStandardPaths::findExecutable("python3");
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";

  SettingsFixture settings;
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  // Month and day are given although the schedule is weekly; the parsed Global element below must
  // contain neither. 19:05:09 becomes 07:05:09 PM, with leading zeros.
  settings.store->SaveSchedule({"Weekly", QTime(19, 5, 9), "Thursday", "March", 15});
  settings.store->AddCollection({.PodcastName = "Tom & Jerry <live>",
                                 .MP3Folder = "/music/a & b",
                                 .OverrideMP3Artist = true,
                                 .MP3ArtistReplacement = " ",
                                 .OverrideMP3Album = true,
                                 .MP3AlbumReplacement = "\"Q\" 'A'",
                                 .PrefixMP3TitleWithDate = true});
  settings.store->AddCollection({.PodcastName = QString::fromUtf8("\xf0\x9f\x8e\xb5"),
                                 .MP3Folder = QString::fromUtf8("/m/caf\xc3\xa9;x"),
                                 .MP3AlbumReplacement = "]]>",
                                 .OverrideMP3Title = true,
                                 .ResortTrackNo = true});

  // Every element of the root's children as [tag, [[child, text], ...]].
  const char* script =
      "import json, sys, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "print(json.dumps([root.tag, [[c.tag, [[g.tag, g.text or ''] for g in c]] for c in "
      "root]]))\n";
  QProcess process;
  // The script and the path go as separate arguments without a shell, so neither needs quoting.
  process.start(python, {"-c", script, settings.Path()});
  // Also false when Python cannot be started; the 30 seconds keep a hanging interpreter from
  // blocking the test run.
  ASSERT_TRUE(process.waitForFinished(30000));
  // A file that is not well-formed makes ElementTree raise, which ends Python with a non-zero
  // code; its error output then explains the failure.
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  // json.dumps writes non-ASCII characters as escapes by default, so the output does not depend on
  // the locale Python runs in.
  const QJsonArray parsed = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
  ASSERT_EQ(parsed.at(0).toString(), "ID3Updater");
  const QJsonArray children = parsed.at(1).toArray();
  // One Global and two Podcast elements. Fatal, because the code below picks the children by
  // index.
  ASSERT_EQ(children.size(), 3);

  const QJsonArray global = children.at(0).toArray();
  EXPECT_EQ(global.at(0).toString(), "Global");
  // Arrays compare in order, so this checks the sequence of the elements and that there are no
  // others.
  EXPECT_EQ(global.at(1).toArray(),
            QJsonArray({QJsonArray{"ScheduledFrequency", "Weekly"},
                        QJsonArray{"Weekday", "Thursday"}, QJsonArray{"Every", "07:05:09 PM"}}));

  const std::vector<CollectionRecord> records = settings.store->Collections();
  ASSERT_EQ(records.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const CollectionRecord& record = records[i];
    // Child 0 is Global, so record 0 belongs to child 1 and record 1 to child 2.
    const QJsonArray podcast = children.at(i + 1).toArray();
    EXPECT_EQ(podcast.at(0).toString(), "Podcast");
    const auto b = [](bool flag) { return flag ? "True" : "False"; };
    // An empty element has no text in ElementTree; the script turns that into an empty string,
    // which matches the second record's empty artist replacement.
    EXPECT_EQ(podcast.at(1).toArray(),
              QJsonArray({
                  QJsonArray{"MP3Folder", record.MP3Folder},
                  QJsonArray{"PodcastName", record.PodcastName},
                  QJsonArray{"MP3ArtistReplacement", record.MP3ArtistReplacement},
                  QJsonArray{"OverrideMP3Artist", b(record.OverrideMP3Artist)},
                  QJsonArray{"MP3AlbumReplacement", record.MP3AlbumReplacement},
                  QJsonArray{"OverrideMP3Title", b(record.OverrideMP3Title)},
                  QJsonArray{"PrefixMP3TitleWithDate", b(record.PrefixMP3TitleWithDate)},
                  QJsonArray{"ResortTrackNo", b(record.ResortTrackNo)},
                  QJsonArray{"OverrideMP3Album", b(record.OverrideMP3Album)},
              }));
  }
  // The loop only shows that store and file agree. These literals make sure they agree on the
  // values passed in, not on the same altered ones.
  EXPECT_EQ(records[0].PodcastName, "Tom & Jerry <live>");
  EXPECT_EQ(records[0].MP3ArtistReplacement, " ");
  EXPECT_EQ(records[1].MP3Folder, QString::fromUtf8("/m/caf\xc3\xa9;x"));
}

}  // namespace
}  // namespace tagvale
