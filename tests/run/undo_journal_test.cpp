// The undo journal a run writes: each group's entries are on disk before any
// file of the group changes (shown by recording the file-system calls, since
// a killed process loses nothing the kernel holds), a save that differs from
// its preview is journalled again first, and when the journal is full or
// cannot be written the run goes on and says so.
#include "run/undo_journal.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <map>

#include "../base/scoped_locale.h"
#include "file_call_recording.h"
#include "id3/id3_file.h"
#include "run/id3_run_tag.h"
#include "run/run_work.h"
#include "run_fixture.h"
#include "tagged_mp3_maker.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// An album to change, and a long text that makes each journal entry about
// 4 kB (the padding's zeros are not stored).
std::vector<corpus::TextFrame> Frames() {
  return {{"TALB", "Old"}, {"TCOM", std::string(2000, 'x')}};
}

class UndoJournalTest : public testing::Test {
 protected:
  fs::path JournalPath() const { return dir_ / "data" / kUndoJournalFileName; }

  fs::path Mp3(const std::string& name, int version, std::size_t padding) {
    fs::create_directories(dir_ / "show");
    const fs::path path = dir_ / "show" / name;
    corpus::WriteMp3File(path, version == 0 ? Bytes{} : corpus::MakeTag(version, Frames(), padding),
                         2000);
    return path;
  }

  RunReport Run(std::int64_t limit = kUndoJournalLimit) {
    fs::create_directories(dir_ / "data");
    const std::vector<CollectionRecord> collections{
        test::Collection("Show", dir_ / "show", {.album = true})};
    RunWork work([&] { return collections; }, MakeId3RunTag, {},
                 {test::QPath(JournalPath()), limit});
    work.Execute();
    return work.Report();
  }

  UndoJournalContents ReadJournal() {
    journalBytes_ = test::ReadFileBytes(JournalPath());
    return ParseUndoJournal(journalBytes_);
  }

  test::ScopedLocale locale_{test::EnglishLocale()};
  test::TempDir dir_;
  Bytes journalBytes_;
};

TEST_F(UndoJournalTest, EachGroupIsOnDiskBeforeAnyOfItsFilesChanges) {
  // More files than one group holds; tags that change in place, grow, or are
  // new.
  constexpr int kFiles = RunWork::kGroupFiles + 6;
  for (int i = 0; i < kFiles; ++i) {
    const int kind = i % 16;
    Mp3("file " + std::to_string(1000 + i) + ".mp3",
        kind == 0   ? 0
        : kind == 1 ? 3
                    : 4,
        kind > 1 ? 600 : 0);
  }
  const test::FileCallRecording recording;
  const RunReport report = Run();
  ASSERT_TRUE(report.Error.isEmpty()) << report.Error.toStdString();
  const std::vector<test::FileCall> calls = recording.Recorded();
  const UndoJournalContents journal = ReadJournal();
  ASSERT_EQ(journal.entries.size(), std::size_t{kFiles});

  // The journal is first written under a temporary name in the data folder,
  // then renamed; both are the journal here.
  const fs::path dataFolder = dir_ / "data";
  const auto isJournal = [&](const test::FileCall& call) {
    const fs::path path(call.path);
    return path == JournalPath() ||
           (path.parent_path() == dataFolder && path.filename().string().starts_with(".tagvale-"));
  };
  std::size_t named = calls.size();
  std::size_t folderFlushed = calls.size();
  int journalFlushes = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].change == id3::FileChange::Replace && calls[i].path == JournalPath().string()) {
      named = std::min(named, i);
    }
    if (calls[i].change == id3::FileChange::Flush && fs::path(calls[i].path) == dataFolder) {
      folderFlushed = std::min(folderFlushed, i);
    }
    if (calls[i].change == id3::FileChange::Flush && isJournal(calls[i])) ++journalFlushes;
  }
  for (const UndoEntry& entry : journal.entries) {
    SCOPED_TRACE(entry.path);
    // The entry's record ends with its new area and the CRC.
    const std::int64_t entryEnd =
        entry.newArea.stored.data() + entry.newArea.stored.size() + 4 - journalBytes_.data();
    std::size_t written = calls.size();
    std::size_t flushed = calls.size();
    std::size_t changed = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      const test::FileCall& call = calls[i];
      if (written == calls.size() && call.change == id3::FileChange::Write && isJournal(call) &&
          call.offset + static_cast<std::int64_t>(call.length) >= entryEnd) {
        written = i;
      } else if (written < i && flushed == calls.size() && call.change == id3::FileChange::Flush &&
                 isJournal(call)) {
        flushed = i;
      } else if (call.path == entry.path && call.change != id3::FileChange::Flush) {
        changed = std::min(changed, i);
      }
    }
    ASSERT_LT(changed, calls.size()) << "the file was not written";
    EXPECT_LT(written, flushed);
    EXPECT_LT(flushed, changed);
    EXPECT_LT(named, changed);
    EXPECT_LT(folderFlushed, changed);
  }
  // One flush per group, not one per file.
  EXPECT_EQ(journalFlushes, 2);
  // A grown file is on disk, whole, before it takes its original's place.
  int grown = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].change != id3::FileChange::Replace || isJournal(calls[i])) continue;
    ++grown;
    EXPECT_TRUE(test::MovesAFlushedFile(calls, i)) << calls[i].path;
  }
  EXPECT_EQ(grown, 2 * (kFiles / 16) + 2);
}

// A grown file waits, held open and claimed, for its group's flush: saving
// it again under another name must not open it meanwhile (the open would
// wait for the claim, then break it).
TEST_F(UndoJournalTest, AGrownFileReachedAgainThroughALinkIsPutInPlaceFirst) {
  const fs::path file = Mp3("a.mp3", 3, 0);
  fs::create_symlink("a.mp3", dir_ / "show" / "b.mp3");

  const RunReport report = Run();

  EXPECT_TRUE(report.Error.isEmpty()) << report.Error.toStdString();
  EXPECT_TRUE(report.Warnings.isEmpty()) << report.Warnings.join('\n').toStdString();
  EXPECT_TRUE(fs::is_symlink(dir_ / "show" / "b.mp3"));
  EXPECT_EQ(corpus::ReadTagOf(file).frames[0].second, "New album");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "show"), fs::directory_iterator()), 2);
}

TEST_F(UndoJournalTest, ASaveThatDiffersFromItsPreviewIsJournalledAgainBeforeItWrites) {
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  QStringList warnings;
  UndoJournal journal(test::QPath(JournalPath()), kUndoJournalLimit,
                      [&](const QString& warning) { warnings << warning; });
  const Bytes old(50, 'o'), planned(60, 'p'), changedOld(55, 'c'), actual(65, 'a');
  const auto time = fs::file_time_type::clock::now();
  const std::string first = (dir_ / "show" / "a.mp3").string();
  const std::string second = (dir_ / "show" / "b.mp3").string();
  journal.Planner().BeforeTagWrite({first, old, 1000, time, planned});
  journal.Planner().BeforeTagWrite({second, old, 1000, time, planned});

  const test::FileCallRecording recording;
  journal.Flush();
  const std::size_t afterFlush = recording.Recorded().size();
  journal.BeforeTagWrite({first, old, 1000, time, planned});  // as previewed: nothing to do
  EXPECT_EQ(recording.Recorded().size(), afterFlush);
  journal.BeforeTagWrite({second, changedOld, 1005, time, actual});  // the file changed since
  const std::vector<test::FileCall> calls = recording.Recorded();
  ASSERT_GT(calls.size(), afterFlush);
  EXPECT_EQ(calls.back().change, id3::FileChange::Flush);

  const UndoJournalContents contents = ReadJournal();
  ASSERT_EQ(contents.entries.size(), 2u);
  EXPECT_EQ(contents.entries[0].path, first);
  EXPECT_EQ(contents.entries[1].path, second);
  EXPECT_EQ(contents.entries[1].oldArea.Bytes(), changedOld);
  EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(UndoJournalTest, AFullJournalStopsWithAWarningAndTheRunGoesOn) {
  const fs::path a = Mp3("a.mp3", 3, 0);
  const fs::path b = Mp3("b.mp3", 3, 0);
  const fs::path c = Mp3("c.mp3", 3, 0);
  // Room for two entries, not three.
  const RunReport report = Run(10000);
  EXPECT_TRUE(report.Error.isEmpty()) << report.Error.toStdString();
  ASSERT_EQ(report.Warnings.size(), 1);
  EXPECT_EQ(report.Warnings[0], test::QPath(c) +
                                    ": the undo journal is full (0 MiB); the run goes on without "
                                    "undo from this file on");
  for (const fs::path& file : {a, b, c})
    EXPECT_EQ(corpus::ReadTagOf(file).frames[0].second, "New album");

  const UndoJournalContents contents = ReadJournal();
  ASSERT_EQ(contents.entries.size(), 2u);
  EXPECT_EQ(contents.entries[1].path, b.string());
  EXPECT_EQ(contents.limitReachedAt, c.string());
}

TEST_F(UndoJournalTest, ARunThatChangesNothingKeepsTheLastRunsJournal) {
  Mp3("a.mp3", 4, 600);
  ASSERT_TRUE(Run().Error.isEmpty());
  const Bytes journal = test::ReadFileBytes(JournalPath());
  ASSERT_EQ(ReadJournal().entries.size(), 1u);
  ASSERT_TRUE(Run().Error.isEmpty());
  EXPECT_EQ(test::ReadFileBytes(JournalPath()), journal);
}

TEST_F(UndoJournalTest, AJournalThatCannotBeWrittenIsNamedAndTheRunGoesOn) {
  const fs::path file = Mp3("a.mp3", 4, 600);
  const std::vector<CollectionRecord> collections{
      test::Collection("Show", dir_ / "show", {.album = true})};
  const fs::path missing = dir_ / "no such folder" / kUndoJournalFileName;
  RunWork work([&] { return collections; }, MakeId3RunTag, {}, {test::QPath(missing)});
  work.Execute();
  EXPECT_TRUE(work.Report().Error.isEmpty());
  ASSERT_EQ(work.Report().Warnings.size(), 1);
  EXPECT_TRUE(work.Report().Warnings[0].startsWith("the undo journal " + test::QPath(missing) +
                                                   " cannot be written ("))
      << work.Report().Warnings[0].toStdString();
  EXPECT_TRUE(work.Report().Warnings[0].endsWith("); the run goes on without undo"));
  EXPECT_EQ(corpus::ReadTagOf(file).frames[0].second, "New album");
}

}  // namespace
}  // namespace tagvale
