/*
 * Checks the undo journal's byte format by writing records to memory and parsing them back.
 * MakeChange builds a tag change with padding, the Append functions add records after the
 * signature, and ExpectEntry compares a parsed entry with its change. Parsed entries refer to the
 * journal's bytes, so these must stay in place while entries are read. A damaged record ends the
 * list there, while a missing signature throws.
 */
#include "run/undo_journal_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "test_files.h"

namespace tagvale {
namespace {

using test::Bytes;

struct Change {
  std::string path;
  Bytes oldArea, newArea;
  std::int64_t size;
  std::filesystem::file_time_type time;

  id3::TagAreaChange View() const { return {path, oldArea, size, time, newArea}; }
};

// Areas of `oldSize` and `newSize` bytes, a third of them padding.
Change MakeChange(const std::string& path, std::size_t oldSize, std::size_t newSize) {
  const auto time = FileTimeOfUnixNanoseconds(1202817600123456789);
  // For 3000 old bytes this gives 'o' up to 1000, zeros up to 1500, 'o' up to 2000, then zeros to
  // the end. Only the last zeros are padding. A size of 0 leaves each range empty.
  Bytes oldArea(oldSize, 'o'), newArea(newSize, 'n');
  std::fill(oldArea.begin() + oldSize / 3, oldArea.begin() + oldSize / 2, 0);  // a zero run inside
  std::fill(oldArea.end() - oldSize / 3, oldArea.end(), 0);
  std::fill(newArea.end() - newSize / 3, newArea.end(), 0);
  return {path, oldArea, newArea, 5000, time};
}

void ExpectEntry(const UndoEntry& entry, const Change& change) {
  EXPECT_EQ(entry.path, change.path);
  EXPECT_EQ(entry.fileSize, change.size);
  EXPECT_EQ(FileTimeOfUnixNanoseconds(entry.modificationTime), change.time);
  EXPECT_EQ(entry.oldArea.Bytes(), change.oldArea);
  EXPECT_EQ(entry.newArea.Bytes(), change.newArea);
  EXPECT_TRUE(entry.newArea == change.newArea);
  // This needs a change whose two areas differ, so a test must not pass one with equal areas.
  EXPECT_FALSE(entry.newArea == change.oldArea);
}

TEST(UndoJournalFormatTest, AnAreasPaddingIsCountedNotStored) {
  const Change padded = MakeChange("/music/a.mp3", 3000, 4096);
  JournalBytes bytes;
  AppendEntryRecord(bytes, padded.View());
  // Without padding the old area keeps 3000 - 1000 = 2000 bytes and the new one 4096 - 1365 =
  // 2731; the 100 leave room for the path and the other fields.
  EXPECT_LT(bytes.size(), 2000 + 2731 + 100);
}

TEST(UndoJournalFormatTest, RecordsReadBackWithReplacedEntriesLeftOut) {
  const Change grown = MakeChange("/music/a.mp3", 100, 2048);
  const Change created = MakeChange("/music/\xE9t\xE9.mp3", 0, 2048);  // Latin-1 name bytes
  const Change replaced = MakeChange("/music/c.mp3", 300, 300);
  const Change again = MakeChange("/music/c.mp3", 300, 310);
  JournalBytes bytes;
  AppendSignature(bytes);
  AppendEntryRecord(bytes, grown.View());
  AppendEntryRecord(bytes, created.View());
  AppendEntryRecord(bytes, replaced.View());
  // The index counts entry records from 0, so 2 is the first entry for c.mp3; without this record
  // both would be returned.
  AppendSupersededRecord(bytes, 2);
  AppendEntryRecord(bytes, again.View());
  AppendLimitRecord(bytes, "/music/d.mp3");

  const UndoJournalContents contents = ParseUndoJournal(bytes);
  ASSERT_EQ(contents.entries.size(), 3u);
  ExpectEntry(contents.entries[0], grown);
  ExpectEntry(contents.entries[1], created);
  ExpectEntry(contents.entries[2], again);
  EXPECT_EQ(contents.limitReachedAt, "/music/d.mp3");
  EXPECT_FALSE(contents.undone);

  // Appending may move the buffer, so `contents` is not used from here on and the bytes are parsed
  // anew.
  AppendUndoneRecord(bytes);
  EXPECT_TRUE(ParseUndoJournal(bytes).undone);
}

TEST(UndoJournalFormatTest, ARecordCutShortOrDamagedEndsTheJournal) {
  const Change first = MakeChange("/music/a.mp3", 40, 60);
  const Change second = MakeChange("/music/b.mp3", 40, 60);
  JournalBytes bytes;
  AppendSignature(bytes);
  AppendEntryRecord(bytes, first.View());
  const std::size_t firstEnd = bytes.size();
  AppendEntryRecord(bytes, second.View());

  // A crash may stop the writing after any byte of the last record.
  for (std::size_t size = firstEnd; size < bytes.size(); ++size) {
    const UndoJournalContents contents = ParseUndoJournal(std::span(bytes).first(size));
    ASSERT_EQ(contents.entries.size(), 1u) << size;
    ExpectEntry(contents.entries[0], first);
  }
  JournalBytes damaged = bytes;
  damaged[firstEnd + 20] ^= 0x01;
  EXPECT_EQ(ParseUndoJournal(damaged).entries.size(), 1u);
  damaged = bytes;
  damaged[firstEnd + 1] = 0xFF;  // a length beyond the end
  EXPECT_EQ(ParseUndoJournal(damaged).entries.size(), 1u);
}

// The padding is found a word at a time: a last byte that is not zero may
// sit anywhere in the last word, or nowhere.
TEST(UndoJournalFormatTest, AreasReadBackWhereverTheirLastByteIsNotZero) {
  JournalBytes bytes;
  AppendSignature(bytes);
  std::vector<Change> changes;
  for (std::size_t last = 0; last <= 17; ++last) {
    Change change = MakeChange("/music/a.mp3", 0, 24);
    change.newArea.assign(24, 0);
    // The 'x' goes to index 0 up to 16, which leaves from 23 down to 7 zeros behind it to be
    // counted.
    if (last > 0) change.newArea[last - 1] = 'x';  // last == 0: every byte zero
    change.oldArea.assign(last, 'o');
    AppendEntryRecord(bytes, change.View());
    changes.push_back(change);
  }
  const UndoJournalContents contents = ParseUndoJournal(bytes);
  // The 18 entries share one path and all come back: a repeated path alone replaces nothing.
  ASSERT_EQ(contents.entries.size(), changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) ExpectEntry(contents.entries[i], changes[i]);
}

TEST(UndoJournalFormatTest, BytesWithoutTheSignatureAreNoJournal) {
  EXPECT_THROW(ParseUndoJournal(test::ToBytes("")), std::runtime_error);
  EXPECT_THROW(ParseUndoJournal(test::ToBytes("<?xml version=\"1.0\"?>")), std::runtime_error);
}

}  // namespace
}  // namespace tagvale
