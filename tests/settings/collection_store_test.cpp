/*
 * Runs the settings store against files in both directions: XML written by hand is loaded and read
 * back as records, and changes made through the store are compared with the text of the file. A
 * collection is addressed by a key of position, name and folder, and a change through a key that
 * no longer fits must throw and leave the file alone. Positions count from the first child of the
 * root element, so a `Global` element in front shifts the first collection from 0 to 1. The tests
 * open the document before they use the store.
 */
#include "settings/collection_store.h"

#include <gtest/gtest.h>

#include "settings_fixture.h"

namespace tagvale {
namespace {

using test::kDeclaration;
using test::PodcastXml;
using test::SettingsFixture;

// A store opened over a file holding `rootContent` inside `ID3Updater`.
class CollectionStoreTest : public testing::Test {
 protected:
  void Load(const std::string& rootContent) {
    settings.WriteFile(std::string(kDeclaration) + "<ID3Updater>" + rootContent + "</ID3Updater>");
    ASSERT_TRUE(settings.document->OpenSettingsDocument());
  }
  void OpenEmpty() { ASSERT_TRUE(settings.document->OpenSettingsDocument()); }

  SettingsFixture settings;
  CollectionStore& store() { return *settings.store; }
};

// Put in front of the collections it takes position 0, so that the first `PodcastXml` after it is
// at position 1.
const std::string kDailyGlobal =
    "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:00 PM</Every></Global>";

TEST_F(CollectionStoreTest, AddCollectionWritesEachFieldInItsElementAndReadsBackTheSameRecord) {
  OpenEmpty();
  const CollectionRecord added[] = {
      {.PodcastName = "Name",
       .MP3Folder = "/folder",
       .OverrideMP3Artist = true,
       .MP3ArtistReplacement = "Artist",
       .MP3AlbumReplacement = "Album"},
      {.PodcastName = "Other",
       .MP3Folder = "/folder2",
       .OverrideMP3Album = true,
       .OverrideMP3Title = true,
       .PrefixMP3TitleWithDate = true,
       .ResortTrackNo = true,
       // Where it lands is the store's choice, and an error is only read.
       .Position = 7,
       .SettingError = "ignored"},
  };
  for (const CollectionRecord& record : added) store().AddCollection(record);

  EXPECT_EQ(settings.ReadFile(),
            std::string(kDeclaration) +
                "<ID3Updater><Podcast><MP3Folder>/folder</MP3Folder><PodcastName>Name</PodcastName>"
                "<MP3ArtistReplacement>Artist</MP3ArtistReplacement>"
                "<OverrideMP3Artist>True</OverrideMP3Artist>"
                "<MP3AlbumReplacement>Album</MP3AlbumReplacement>"
                "<OverrideMP3Title>False</OverrideMP3Title>"
                "<PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate>"
                "<ResortTrackNo>False</ResortTrackNo><OverrideMP3Album>False</OverrideMP3Album>"
                "</Podcast><Podcast><MP3Folder>/folder2</MP3Folder>"
                "<PodcastName>Other</PodcastName><MP3ArtistReplacement></MP3ArtistReplacement>"
                "<OverrideMP3Artist>False</OverrideMP3Artist>"
                "<MP3AlbumReplacement></MP3AlbumReplacement>"
                "<OverrideMP3Title>True</OverrideMP3Title>"
                "<PrefixMP3TitleWithDate>True</PrefixMP3TitleWithDate>"
                "<ResortTrackNo>True</ResortTrackNo><OverrideMP3Album>True</OverrideMP3Album>"
                "</Podcast></ID3Updater>");
  ASSERT_TRUE(settings.Restart());
  std::vector<CollectionRecord> expected(std::begin(added), std::end(added));
  // With no `Global` element the two collections are at 0 and 1, so the 7 given for the second is
  // replaced by 1, and its error text, absent from the file, comes back empty.
  for (int position = 0; position < 2; ++position) {
    expected[position].Position = position;
    expected[position].SettingError.clear();
  }
  EXPECT_EQ(store().Collections(), expected);
}

TEST_F(CollectionStoreTest, DeletingAPositionMovesTheLaterCollectionsDown) {
  struct Case {
    CollectionKey loaded;
    QStringList remaining;
  };
  // Each key names one of the three positions. Deleting Rock at 2 leaves Jazz at 1 and moves Pop
  // from 3 to 2; deleting the last moves nothing.
  const Case cases[] = {
      {{1, "Jazz", "/j"}, {"Rock;/r;1", "Pop;/p;2"}},
      {{2, "Rock", "/r"}, {"Jazz;/j;1", "Pop;/p;2"}},
      {{3, "Pop", "/p"}, {"Jazz;/j;1", "Rock;/r;2"}},
  };
  for (const Case& c : cases) {
    SettingsFixture fresh;
    fresh.WriteFile(std::string(kDeclaration) + "<ID3Updater>" + kDailyGlobal +
                    PodcastXml("Jazz", "/j") + PodcastXml("Rock", "/r") + PodcastXml("Pop", "/p") +
                    "</ID3Updater>");
    ASSERT_TRUE(fresh.document->OpenSettingsDocument());
    fresh.store->DeleteCollection(c.loaded);
    EXPECT_EQ(test::CollectionList(*fresh.store), c.remaining) << c.loaded.Position;
    ASSERT_TRUE(fresh.Restart());
    EXPECT_EQ(test::CollectionList(*fresh.store), c.remaining) << c.loaded.Position;
  }
}

// A position is trusted only while it still holds the name and folder that
// were loaded from it: after a delete it may hold the next collection.
const CollectionKey kStaleKeys[] = {
    {-1, "Jazz", "/j"}, {0, "Jazz", "/j"}, {2, "Jazz", "/j"}, {100, "Jazz", "/j"},
    {1, "Rock", "/j"},  {1, "jazz", "/j"}, {1, "Jazz", "/J"}, {1, "Jazz", "/j/"},
};

// The file has one collection, at position 1. Of the stale keys, four have the right name and
// folder but a wrong position: below zero, on the `Global` element, and twice past the end. The
// other four have position 1 and differ in the name or the folder, down to letter case and a
// trailing slash, because the match is exact.
TEST_F(CollectionStoreTest, DeletingAPositionThatNoLongerHoldsTheLoadedCollectionChangesNothing) {
  Load(kDailyGlobal + PodcastXml("Jazz", "/j"));
  const std::string before = settings.ReadFile();
  for (const CollectionKey& key : kStaleKeys) {
    EXPECT_THROW(store().DeleteCollection(key), SettingsError)
        << key.Position << " " << key.PodcastName.toStdString() << key.MP3Folder.toStdString();
  }
  EXPECT_EQ(settings.ReadFile(), before);
  EXPECT_EQ(test::CollectionList(store()), QStringList({"Jazz;/j;1"}));
}

TEST_F(CollectionStoreTest, UpdateCollectionAtChangesTheCollectionAtThatPositionFolderIncluded) {
  // Two collections with the same name and folder: only the position in the key tells which one is
  // to change.
  Load(kDailyGlobal + PodcastXml("Jazz", "/old") + PodcastXml("Jazz", "/old"));
  const CollectionKey loaded = store().Collections().at(1).Key();
  CollectionRecord record = store().Collections().at(1);
  record.MP3Folder = "/new";
  record.PodcastName = "Jazz 2";
  record.OverrideMP3Title = true;
  record.Position = 7;  // the key decides, not the record
  store().UpdateCollectionAt(loaded, record);
  EXPECT_EQ(test::CollectionList(store()), QStringList({"Jazz;/old;1", "Jazz 2;/new;2"}));
  EXPECT_TRUE(store().Collections().at(1).OverrideMP3Title);
  EXPECT_FALSE(store().Collections().at(0).OverrideMP3Title);

  // The same key again: position 2 now holds "Jazz 2" in /new.
  EXPECT_THROW(store().UpdateCollectionAt(loaded, record), SettingsError);
}

TEST_F(CollectionStoreTest, UpdateCollectionAtAStalePositionChangesNothing) {
  Load(kDailyGlobal + PodcastXml("Jazz", "/j"));
  const std::string before = settings.ReadFile();
  CollectionRecord record = store().Collections().at(0);
  record.OverrideMP3Title = true;
  for (const CollectionKey& key : kStaleKeys) {
    EXPECT_THROW(store().UpdateCollectionAt(key, record), SettingsError) << key.Position;
  }
  EXPECT_EQ(settings.ReadFile(), before);
  EXPECT_FALSE(store().Collections().at(0).OverrideMP3Title);
}

TEST_F(CollectionStoreTest, RecordsKeepSemicolonsWhileTheListEntriesJoinWithThem) {
  Load(kDailyGlobal + PodcastXml("Rock;Pop", "/m;usic"));
  const std::vector<CollectionRecord> records = store().Collections();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].PodcastName, "Rock;Pop");
  EXPECT_EQ(records[0].MP3Folder, "/m;usic");
  EXPECT_EQ(records[0].Position, 1);
  // The joined entry has four semicolons, so it cannot be split back into its three parts with
  // certainty; the record fields above are what keeps name and folder apart.
  EXPECT_EQ(test::CollectionList(store()), QStringList({"Rock;Pop;/m;usic;1"}));
}

TEST_F(CollectionStoreTest, RecordsTellWhichRuleValueCouldNotBeRead) {
  // The last argument is the text of a flag: lower-case "true" is read as on although the store
  // writes "True", while "yes" is refused.
  Load(kDailyGlobal + PodcastXml("Good", "/g", "A", "true") + PodcastXml("Bad", "/b", "A", "yes") +
       "<Podcast><PodcastName>Bare</PodcastName><MP3Folder>/d</MP3Folder></Podcast>"
       "<Podcast><PodcastName>No folder</PodcastName></Podcast>");
  const std::vector<CollectionRecord> records = store().Collections();
  ASSERT_EQ(records.size(), 3u);  // the collection without a folder is passed over
  EXPECT_EQ(records[0].SettingError, "");
  EXPECT_TRUE(records[0].OverrideMP3Artist);
  EXPECT_EQ(records[1].SettingError, "'yes' is not a valid boolean value");
  // A rule that cannot be read does not remove the collection: it stays in the list with its
  // position and carries the message. Bare lacks every rule element, and only MP3ArtistReplacement
  // is named.
  EXPECT_EQ(records[2].SettingError, "MP3 Collection \"Bare\" has no MP3ArtistReplacement setting");
  EXPECT_EQ(records[2].Position, 3);
}

TEST_F(CollectionStoreTest, SaveScheduleKeepsElementsInPlaceAppendsNewOnesAndRemovesUnusedOnes) {
  Load(
      "<Global><ScheduledFrequency>Monthly</ScheduledFrequency><Every>01:00:00 AM</Every>"
      "<MonthName>March</MonthName><Day>15</Day></Global>" +
      PodcastXml("Jazz", "/j"));
  struct Case {
    QString frequency;
    QTime every;
    std::string global;
  };
  // The rows run in order on one file, so each starts from the `Global` the row before left.
  // Weekly drops the month and day of the loaded Monthly and appends `Weekday`; "hourly" then
  // brings month and day back at the end, after Hourly had left only two elements. Letter case
  // counts: "hourly" is no hourly schedule but is written like Monthly, with a time, a month and a
  // day.
  const Case cases[] = {
      {"Weekly", QTime(7, 0),
       "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>07:00:00 AM</Every>"
       "<Weekday>Thursday</Weekday></Global>"},
      {"Hourly", QTime(21, 30),
       "<Global><ScheduledFrequency>Hourly</ScheduledFrequency><Every>1</Every></Global>"},
      {"hourly", QTime(0, 0),
       "<Global><ScheduledFrequency>hourly</ScheduledFrequency><Every>12:00:00 AM</Every>"
       "<MonthName>April</MonthName><Day>9</Day></Global>"},
      {"Daily", QTime(21, 30, 5),
       "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:05 PM</Every>"
       "</Global>"},
      {"", QTime(12, 0),
       "<Global><ScheduledFrequency></ScheduledFrequency><Every>12:00:00 PM</Every>"
       "<MonthName>April</MonthName><Day>9</Day></Global>"},
  };
  for (const Case& c : cases) {
    store().SaveSchedule({c.frequency, c.every, "Thursday", "April", 9});
    EXPECT_EQ(settings.GlobalXml(), c.global) << c.frequency.toStdString();
  }
  EXPECT_EQ(test::CollectionList(store()), QStringList({"Jazz;/j;1"}));
}

TEST_F(CollectionStoreTest, SaveScheduleWithoutGlobalPutsItBeforeTheCollections) {
  OpenEmpty();
  store().AddCollection({.PodcastName = "Jazz", .MP3Folder = "/j"});
  EXPECT_EQ(store().FrequencyKind(), ScheduleKind::None);
  store().SaveSchedule({"Daily", QTime(6, 0), "", "", 0});
  // Jazz was added at position 0 and is now at 1, since the new `Global` goes in front of it. A
  // key loaded before the save would no longer fit.
  EXPECT_EQ(test::CollectionList(store()), QStringList({"Jazz;/j;1"}));
  // 20 is the length of `<ID3Updater><Global>`, 12 and 8 characters.
  EXPECT_EQ(settings.ReadFile().substr(std::string(kDeclaration).size(), 20),
            "<ID3Updater><Global>");
  EXPECT_EQ(store().FrequencyKind(), ScheduleKind::Daily);
}

TEST_F(CollectionStoreTest, SaveScheduleSetsTheTimerUpAfterTheFileIsWritten) {
  OpenEmpty();
  int calls = 0;
  store().SetScheduleTimerSetup([&] {
    ++calls;
    // The set-up reads the new schedule back; the document is not locked then.
    EXPECT_EQ(store().FrequencyKind(), ScheduleKind::Weekly);
    EXPECT_EQ(store().Schedule().Weekday, "Friday");
  });
  store().SaveSchedule({"Weekly", QTime(8, 0), "Friday", "", 0});
  // The count shows that the checks in the callback did run; without it a callback that was never
  // called would pass.
  EXPECT_EQ(calls, 1);
}

TEST_F(CollectionStoreTest, ScheduleReadsDependOnTheFileAndTheElements) {
  // No file, then a file without Global: every text empty.
  OpenEmpty();
  EXPECT_EQ(store().Schedule(), StoredSchedule());
  store().AddCollection({.PodcastName = "Jazz", .MP3Folder = "/j"});
  EXPECT_EQ(store().Schedule(), StoredSchedule());

  // Global with some of the elements: the others read as empty texts.
  store().SaveSchedule({"Weekly", QTime(8, 0), "Tuesday", "", 0});
  EXPECT_EQ(store().Schedule(), StoredSchedule({"Weekly", "08:00:00 AM", "Tuesday", "", ""}));
  store().SaveSchedule({"Hourly", QTime(8, 0), "", "", 0});
  // The Tuesday of the save before is gone, and the time 08:00 is stored as the number 1.
  EXPECT_EQ(store().Schedule(), StoredSchedule({"Hourly", "1", "", "", ""}));
  store().SaveSchedule({"Monthly", QTime(23, 59, 59), "", "March", 31});
  EXPECT_EQ(store().Schedule(), StoredSchedule({"Monthly", "11:59:59 PM", "", "March", "31"}));

  // The reads look at the disk: a deleted file reads as no schedule at all,
  // while the kind still comes from the document in memory.
  std::filesystem::remove(settings.FilePath());
  EXPECT_EQ(store().Schedule(), StoredSchedule());
  EXPECT_EQ(store().FrequencyKind(), ScheduleKind::MonthKind);
}

TEST(ScheduleKindTest, NamesMapToNumbersWithTheLastAsFallback) {
  struct Case {
    QString text;
    int frequency;
    int weekday;
    int month;
  };
  // Each text goes through all three functions. A known name gives its number, counted from 0 for
  // frequencies and from 1 for weekdays and months; the other texts give the last one, 3, 7 or 12.
  // So "friday" is 7, the same as Saturday, and "march" is 12, the same as December.
  const Case cases[] = {
      {"Hourly", 0, 7, 12},   {"Daily", 1, 7, 12},  {"Weekly", 2, 7, 12}, {"hourly", 3, 7, 12},
      {"", 3, 7, 12},         {"Sunday", 3, 1, 12}, {"Monday", 3, 2, 12}, {"Friday", 3, 6, 12},
      {"Saturday", 3, 7, 12}, {"friday", 3, 7, 12}, {"January", 3, 7, 1}, {"November", 3, 7, 11},
      {"December", 3, 7, 12}, {"march", 3, 7, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(FrequencyIndex(c.text)), c.frequency) << c.text.toStdString();
    EXPECT_EQ(WeekdayNumber(c.text), c.weekday) << c.text.toStdString();
    EXPECT_EQ(MonthNumber(c.text), c.month) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace tagvale
