// Taking the last run back file by file: what the run wrote goes back with
// its time, what it never reached counts as restored, a file that cannot be
// restored leaves the journal for another try, and a run that went on
// without undo is not called undone.
#include "run/undo_last_run.h"

#include <gtest/gtest.h>

#include "../base/scoped_locale.h"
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
using Outcome = UndoneFile::Outcome;

class UndoLastRunTest : public testing::Test {
 protected:
  UndoLastRunTest() { fs::create_directories(dir_ / "data"); }

  QString JournalPath() const { return test::QPath(dir_ / "data" / kUndoJournalFileName); }

  fs::path Mp3(const std::string& name, std::size_t padding) {
    fs::create_directories(dir_ / "show");
    const fs::path path = dir_ / "show" / name;
    corpus::WriteMp3File(path, corpus::MakeTag(3, Frames(), padding), 2000);
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(100));
    return path;
  }

  void Run(std::int64_t limit = kUndoJournalLimit) {
    const std::vector<CollectionRecord> collections{
        test::Collection("Show", dir_ / "show", {.album = true})};
    RunWork work([&] { return collections; }, MakeId3RunTag, {}, {JournalPath(), limit});
    work.Execute();
    ASSERT_TRUE(work.Report().Error.isEmpty()) << work.Report().Error.toStdString();
  }

  static std::vector<Outcome> Outcomes(const UndoResult& result) {
    std::vector<Outcome> outcomes;
    for (const UndoneFile& file : result.files) outcomes.push_back(file.outcome);
    return outcomes;
  }

  test::ScopedLocale locale_{test::EnglishLocale()};
  test::TempDir dir_;
};

TEST_F(UndoLastRunTest, FilesTheRunDidNotChangeCountAsRestoredWithTheirTimePutBack) {
  const fs::path reached = Mp3("a.mp3", 600);
  const fs::path notReached = Mp3("b.mp3", 600);
  const Bytes original = test::ReadFileBytes(notReached);
  const auto time = fs::last_write_time(notReached);
  ASSERT_NO_FATAL_FAILURE(Run());
  // As a run killed before its second file, or an undo killed between that
  // file's tag and its time, would leave it.
  test::WriteFileBytes(notReached, original);

  const UndoResult result = UndoLastRun(JournalPath());
  EXPECT_EQ(Outcomes(result), (std::vector{Outcome::Restored, Outcome::AsBefore}));
  EXPECT_TRUE(result.Complete());
  EXPECT_EQ(test::ReadFileBytes(notReached), original);
  EXPECT_EQ(fs::last_write_time(notReached), time);
  EXPECT_EQ(corpus::ReadTagOf(reached).frames[0].second, "Old");
}

TEST_F(UndoLastRunTest, AnAreaWrittenInPlaceOnlyInPartIsRestored) {
  const fs::path file = Mp3("a.mp3", 600);
  const Bytes original = test::ReadFileBytes(file);
  ASSERT_NO_FATAL_FAILURE(Run());
  Bytes torn = test::ReadFileBytes(file);
  ASSERT_EQ(torn.size(), original.size());
  // A write cut off after its first bytes: the frame's size is new, its text old.
  std::copy(original.begin() + 18, original.end(), torn.begin() + 18);
  ASSERT_NE(torn, original);
  test::WriteFileBytes(file, torn);

  EXPECT_EQ(Outcomes(UndoLastRun(JournalPath())), std::vector{Outcome::Restored});
  EXPECT_EQ(test::ReadFileBytes(file), original);
}

TEST_F(UndoLastRunTest, AFileThatCannotBeRestoredLeavesTheJournalForAnotherTry) {
  const fs::path file = Mp3("a.mp3", 600);
  ASSERT_NO_FATAL_FAILURE(Run());
  const Bytes written = test::ReadFileBytes(file);
  fs::rename(file, dir_ / "moved away");

  const UndoResult failed = UndoLastRun(JournalPath());
  ASSERT_EQ(Outcomes(failed), std::vector{Outcome::Failed});
  EXPECT_EQ(failed.files[0].reason, "No such file or directory");
  EXPECT_FALSE(failed.Complete());

  fs::rename(dir_ / "moved away", file);
  EXPECT_EQ(Outcomes(UndoLastRun(JournalPath())), std::vector{Outcome::Restored});
  EXPECT_EQ(UndoLastRun(JournalPath()).journal, UndoResult::Journal::UndoneBefore);
  EXPECT_NE(test::ReadFileBytes(file), written);
}

TEST_F(UndoLastRunTest, ARunThatWentOnWithoutUndoIsTakenBackOnlyAsFarAsItsJournal) {
  const fs::path first = Mp3("a.mp3", 0);
  const fs::path second = Mp3("b.mp3", 0);
  const Bytes original = test::ReadFileBytes(first);
  ASSERT_NO_FATAL_FAILURE(Run(6000));  // room for one entry

  const UndoResult result = UndoLastRun(JournalPath());
  EXPECT_EQ(Outcomes(result), std::vector{Outcome::Restored});
  EXPECT_EQ(result.limitReachedAt, test::QPath(second));
  EXPECT_FALSE(result.Complete());
  EXPECT_EQ(test::ReadFileBytes(first), original);
  EXPECT_EQ(corpus::ReadTagOf(second).frames[0].second, "New album");
}

TEST_F(UndoLastRunTest, WithoutAJournalThereIsNothingToUndo) {
  EXPECT_EQ(UndoLastRun(JournalPath()).journal, UndoResult::Journal::None);
  test::WriteFileBytes(dir_ / "data" / kUndoJournalFileName, test::ToBytes("something else"));
  EXPECT_THROW(UndoLastRun(JournalPath()), std::runtime_error);
}

}  // namespace
}  // namespace tagvale
