#include "run/undo_journal_format.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

Change MakeChange(const std::string& path, std::size_t oldSize, std::size_t newSize) {
  const auto time = FileTimeOfUnixNanoseconds(1202817600123456789);
  return {path, Bytes(oldSize, 'o'), Bytes(newSize, 'n'), 5000, time};
}

void ExpectEntry(const UndoEntry& entry, const Change& change) {
  EXPECT_EQ(entry.path, change.path);
  EXPECT_EQ(entry.fileSize, change.size);
  EXPECT_EQ(FileTimeOfUnixNanoseconds(entry.modificationTime), change.time);
  EXPECT_EQ(Bytes(entry.oldArea.begin(), entry.oldArea.end()), change.oldArea);
  EXPECT_EQ(Bytes(entry.newArea.begin(), entry.newArea.end()), change.newArea);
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

TEST(UndoJournalFormatTest, BytesWithoutTheSignatureAreNoJournal) {
  EXPECT_THROW(ParseUndoJournal(test::ToBytes("")), std::runtime_error);
  EXPECT_THROW(ParseUndoJournal(test::ToBytes("<?xml version=\"1.0\"?>")), std::runtime_error);
}

}  // namespace
}  // namespace tagvale
