// The run's worker thread reads the collections while a dialog changes them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "settings/collection_store.h"
#include "settings_fixture.h"

namespace tagvale {
namespace {

using test::SettingsFixture;

// Collection k is named "C<k>" in folder "/f/<k>"; both replacement texts are
// "A<k>" after adding and "B<k>" after updating, and all five flags are on
// exactly when the texts say "A" and k is even, or say "B" and k is odd.
void CheckRecord(const CollectionRecord& record) {
  const QString k = record.PodcastName.mid(1);
  EXPECT_EQ(record.PodcastName, "C" + k);
  EXPECT_EQ(record.MP3Folder, "/f/" + k);
  EXPECT_EQ(record.MP3ArtistReplacement, record.MP3AlbumReplacement);
  const QString version = record.MP3ArtistReplacement.left(1);
  EXPECT_TRUE(record.MP3ArtistReplacement == "A" + k || record.MP3ArtistReplacement == "B" + k)
      << record.MP3ArtistReplacement.toStdString();
  // Both sides flip together: C3 is added with texts "A3" and flags off, then updated to "B3" with
  // flags on, while C4 goes from on to off. A record with texts from one state and flags from the
  // other fails here.
  const bool flags = (version == "A") == (k.toInt() % 2 == 0);
  for (const bool flag :
       {record.OverrideMP3Artist, record.OverrideMP3Album, record.OverrideMP3Title,
        record.PrefixMP3TitleWithDate, record.ResortTrackNo}) {
    EXPECT_EQ(flag, flags) << record.PodcastName.toStdString();
  }
  EXPECT_TRUE(record.SettingError.isEmpty());
}

// One thread writes and one reads, on the same store and without a lock of the test's own, so each
// `Collections()` call must return the list as it was between two changes.
TEST(CollectionStoreStressTest, AReaderSeesOnlyWholeChangesWhileAnotherThreadWrites) {
  SettingsFixture settings;
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  CollectionStore& store = *settings.store;
  // Saved before the reader starts, or its first passes could find no frequency and an empty
  // `Every`.
  store.SaveSchedule({"Daily", QTime(6, 0), "", "", 0});

  std::atomic<bool> writing = true;
  std::atomic<int> reads = 0;
  std::thread reader([&] {
    while (writing) {
      const std::vector<CollectionRecord> records = store.Collections();
      int previous = 0;
      for (const CollectionRecord& record : records) {
        // Positions count from 1, after the `Global` element, and rise through the list.
        EXPECT_GT(record.Position, previous);
        previous = record.Position;
        CheckRecord(record);
      }
      const ScheduleKind kind = store.FrequencyKind();
      // The kind and the schedule come from two separate calls, and a save may fall between them,
      // so they are not compared with each other.
      EXPECT_TRUE(kind == ScheduleKind::Daily || kind == ScheduleKind::Weekly);
      EXPECT_FALSE(store.Schedule().Every.isEmpty());
      ++reads;
    }
  });

  for (int k = 0; k < 60; ++k) {
    const QString name = "C" + QString::number(k);
    const QString folder = "/f/" + QString::number(k);
    const bool even = k % 2 == 0;
    store.AddCollection({.PodcastName = name,
                         .MP3Folder = folder,
                         .OverrideMP3Artist = even,
                         .MP3ArtistReplacement = "A" + QString::number(k),
                         .OverrideMP3Album = even,
                         .MP3AlbumReplacement = "A" + QString::number(k),
                         .OverrideMP3Title = even,
                         .PrefixMP3TitleWithDate = even,
                         .ResortTrackNo = even});
    CollectionRecord updated = store.Collections().back();
    updated.MP3ArtistReplacement = updated.MP3AlbumReplacement = "B" + QString::number(k);
    updated.OverrideMP3Artist = updated.OverrideMP3Album = updated.OverrideMP3Title =
        updated.PrefixMP3TitleWithDate = updated.ResortTrackNo = !even;
    store.UpdateCollectionAt(updated.Key(), updated);
    // Deletes the first collection for k = 0, 3 and so on up to 57, 20 times in all, which leaves
    // the 40 of 60 checked at the end.
    if (k % 3 == 0) store.DeleteCollection(store.Collections().front().Key());
    store.SaveSchedule({even ? "Weekly" : "Daily", QTime(k % 24, 0), "Monday", "", 0});
  }
  // The reader finishes its pass and ends; it has to be joined while the store and the counters it
  // refers to still exist.
  writing = false;
  reader.join();

  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(test::CollectionList(store).size(), 40);
  for (const CollectionRecord& record : store.Collections()) CheckRecord(record);
}

}  // namespace
}  // namespace tagvale
