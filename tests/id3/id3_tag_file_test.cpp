/*
 * Exercises the code that measures, pads and replaces the tag area of a file, using real files in
 * temporary folders. An area of unchanged size is written in place, while a grown one goes to a
 * new file that is renamed over the old. With a replacement group, the renames wait until
 * Complete. Contents are compared byte for byte against patterns built from seeds, and hooks stand
 * in for the rename or switch off leases. These hooks outlast a test, so the fixtures reset them.
 */
#include "id3/id3_tag_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "file_call_recording.h"
#include "id3/id3_error.h"
#include "id3/id3_file_replacement.h"
#include "id3/id3_replacement_group.h"
#include "test_files.h"

namespace tagvale::id3 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ReadFileBytes;
using test::TempDir;
using test::ToBytes;
using test::WriteFileBytes;

// The same size and seed give the same bytes, so a test can build its expected content again
// instead of keeping it. The state wraps at 32 bits, and bits 16 to 23 are used because the lowest
// bits of such a generator repeat after a few steps.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  std::uint32_t state = seed;
  for (auto& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

Bytes Concat(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The order of a directory listing is unspecified, so tests compare the names only where a single
// file is expected and otherwise compare the count.
std::vector<std::string> FileNamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST(ExistingTagSizeTest, ReadsTheHeaderAtTheStart) {
  struct Case {
    std::string_view bytes;
    // Includes the 10 bytes of the header; 0 means no complete header was found. For the first
    // case the size bytes 02 01 give 2 * 128 + 1 = 257, or 0x101, before the 10 are added.
    std::uint32_t expected;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"ID3\x04\0\0\0\0\x02\x01 audio"sv, 0x101 + 10},
      {"ID3\x03\0\0\x7F\x7F\x7F\x7F"sv, 0x0FFFFFFF + 10},
      {"ID3\x03\0\0\x80\x80\x80\x81"sv, 1 + 10},  // top bits are not part of the size
      {"ID3\x03\0\0\0\0\0\0"sv, 10},
      {"ID3\x03\0\0\0\0\x01"sv, 0},  // shorter than a header
      {"", 0},
      {"\xFF\xFB\x90\x00\0\0\0\0\0\0"sv, 0},
      {"id3\x03\0\0\0\0\x01\0"sv, 0},
  };
  TempDir dir;
  const std::string path = dir / "a.mp3";
  for (const Case& c : cases) {
    WriteFileBytes(path, ToBytes(c.bytes));
    ID3File file(path, ID3File::Access::Read);
    // Starting at the end of the file shows that the result does not depend on where the handle
    // stands.
    file.Seek(static_cast<std::int64_t>(c.bytes.size()));
    EXPECT_EQ(ExistingTagSize(file), c.expected) << testing::PrintToString(c.bytes);
  }
}

TEST(PaddingForTest, GrownAreasEndOn2048BytesWithRoomToSpare) {
  struct Case {
    std::uint32_t oldSize;
    std::uint32_t newSize;
    std::uint32_t expected;
  };
  // The old area is grown by half plus one byte. If that leaves under 2048 bytes free, the new
  // size plus 2048 is used instead, and the total is then rounded up to a multiple of 2048. For
  // 4096 and 5000, 6145 leaves 1145, so 7048 rounds up to 8192 and the padding is 3192. For 10000
  // and 10001, 15001 leaves enough and rounds up to 16384, which gives 6383.
  const Case cases[] = {
      {0, 0, 2048},         {0, 100, 3996}, {0, 2048, 2048},
      {1000, 1500, 2596},    // 1000 -> 1501; 1 byte is too little, so 2048, then up to 4096
      {4096, 4096, 4096},    // no room left counts as not fitting
      {4096, 5000, 3192},    // 4096 -> 6145 -> 1145 too little
      {10000, 10001, 6383},  // 10000 -> 15001 leaves 5000
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaddingFor(c.oldSize, c.newSize), c.expected) << c.oldSize << " " << c.newSize;
  }
  // Checks the two rules on a wider grid without fixed results: at least 2048 bytes free, and a
  // total that is a multiple of 2048. The new size is never below the old one here.
  for (std::uint32_t oldSize : {0u, 1u, 10u, 1000u, 2047u, 2048u, 4096u, 100000u, 0x0FFFFFFFu}) {
    for (std::uint32_t extra : {0u, 1u, 2047u, 2048u, 3000u, 65536u}) {
      const std::uint32_t newSize = oldSize + extra;
      const std::uint32_t padding = PaddingFor(oldSize, newSize);
      EXPECT_GE(padding, 2048u) << oldSize << " " << newSize;
      EXPECT_EQ((std::uint64_t{newSize} + padding) % 2048, 0u) << oldSize << " " << newSize;
    }
  }
}

class ChangeTagSizeTest : public testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early, so a throwing hook cannot reach the next test.
  void TearDown() override { SetReplaceFileForTesting(nullptr); }

  // Through one read-write handle, as a save does.
  void Change(std::size_t oldSize, std::span<const std::uint8_t> area) {
    // The handle closes when this call ends, so the checks that follow open the file afresh.
    ID3File file(path_, ID3File::Access::ReadWrite);
    ChangeTagSize(file, static_cast<std::uint32_t>(oldSize), area);
  }

  // Must stay declared before path_, whose initialiser uses it: members are initialised in the
  // order of their declaration.
  TempDir dir_;
  const std::string path_ = dir_ / "song.mp3";
};

// The area is replaced and every byte after the old area follows it, across
// several copy blocks; the permission bits stay and nothing is left behind.
TEST_F(ChangeTagSizeTest, KeepsEveryByteAfterTheOldArea) {
  // The odd 17 bytes make the last copy block a partial one for any even block size.
  const Bytes audio = Pattern((3 << 20) + 17, 1);
  struct Case {
    std::size_t oldSize;
    std::size_t newSize;
  };
  // Covers a file without a tag, two areas that grow and one that shrinks, so the audio moves in
  // both directions.
  for (const Case& c : {Case{0, 4096}, Case{1000, 4096}, Case{8192, 2048}, Case{4096, 10240}}) {
    WriteFileBytes(path_, Concat(Pattern(c.oldSize, 2), audio));
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    const Bytes area = Pattern(c.newSize, 3);

    Change(c.oldSize, area);

    EXPECT_TRUE(ReadFileBytes(path_) == Concat(area, audio)) << c.oldSize << " -> " << c.newSize;
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FileNamesIn(dir_.path()), std::vector<std::string>{"song.mp3"});
  }
}

TEST_F(ChangeTagSizeTest, GrowingKeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process can give files away";
  WriteFileBytes(path_, Pattern(3000, 1));
  // The two ids differ, so an exchange of owner and group would show. A grown area goes to a new
  // file, which would otherwise belong to the user running the test.
  ASSERT_EQ(::chown(path_.c_str(), 4321, 4322), 0);

  Change(100, Pattern(4096, 3));

  struct stat after {};
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, 4321u);
  EXPECT_EQ(after.st_gid, 4322u);
}

TEST_F(ChangeTagSizeTest, AnAreaAsLargeAsTheOldOneIsWrittenInPlace) {
  const Bytes audio = Pattern(5000, 1);
  WriteFileBytes(path_, Concat(Pattern(4096, 2), audio));
  struct stat before {};
  ASSERT_EQ(::stat(path_.c_str(), &before), 0);
  const Bytes area = Pattern(4096, 3);

  Change(4096, area);

  struct stat after {};
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  // A rename would bring in a file with another inode number, so an equal one proves the write
  // went into the existing file.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_TRUE(ReadFileBytes(path_) == Concat(area, audio));
}

TEST_F(ChangeTagSizeTest, AnAreaTheFileHoldsAlreadyIsNotWritten) {
  const Bytes area = Pattern(4096, 2);
  WriteFileBytes(path_, Concat(area, Pattern(5000, 1)));
  // A time one day back makes any write visible, however coarse the timestamps of the file system
  // are.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(path_, old);

  Change(4096, area);
  EXPECT_EQ(fs::last_write_time(path_), old);

  Bytes changed = area;
  // A difference in the final byte is found only if the comparison runs to the end of the area.
  changed[4095] ^= 1;  // the last byte differs only
  Change(4096, changed);
  EXPECT_NE(fs::last_write_time(path_), old);
  EXPECT_TRUE(ReadFileBytes(path_) == Concat(changed, Pattern(5000, 1)));
}

// A tag header may claim more bytes than the file holds; all of them
// belonged to the old area.
TEST_F(ChangeTagSizeTest, AnOldAreaBeyondTheEndLeavesNothingToKeep) {
  // The tag claims 825 bytes but the file ends at 512, so there is no audio to copy and the result
  // is the new area alone.
  WriteFileBytes(path_, Pattern(512, 2));
  const Bytes area = Pattern(2048, 3);
  Change(825, area);
  EXPECT_TRUE(ReadFileBytes(path_) == area);
}

TEST_F(ChangeTagSizeTest, AFailedReplaceLeavesTheOriginalUntouched) {
  const Bytes original = Concat(Pattern(1000, 2), Pattern(100000, 1));
  WriteFileBytes(path_, original);
  // Fails in place of the rename, when the new file is already written. The error must reach the
  // caller, and the new file must be removed again.
  SetReplaceFileForTesting([](const std::string& from, const std::string&) {
    throw std::system_error(std::make_error_code(std::errc::io_error), from);
  });

  EXPECT_THROW(Change(1000, Pattern(4096, 3)), std::system_error);

  EXPECT_TRUE(ReadFileBytes(path_) == original);
  EXPECT_EQ(FileNamesIn(dir_.path()), std::vector<std::string>{"song.mp3"});
}

TEST_F(ChangeTagSizeTest, GrowingThroughALinkKeepsTheLink) {
  const std::string real = dir_ / "real.mp3";
  const Bytes audio = Pattern(3000, 1);
  WriteFileBytes(real, Concat(Pattern(100, 2), audio));
  // The target is relative and resolves from the folder of the link. Renaming over path_ itself
  // would turn the link into a regular file and leave real.mp3 with its old tag.
  fs::create_symlink("real.mp3", path_);
  const Bytes area = Pattern(4096, 3);

  Change(100, area);

  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_TRUE(ReadFileBytes(real) == Concat(area, audio));
}

// Grown files waiting in a group: nothing changes on disk until the group
// completes, then every new file is flushed before any rename.
class ReplacementGroupTest : public testing::Test {
 protected:
  void TearDown() override {
    SetReplaceFileForTesting(nullptr);
    SetFileLeasesForTesting(true);
  }

  struct Song {
    std::string path;
    // For 100 bytes of tag and 5000 of audio, original has 5100 bytes and grown 9096. Both are
    // built in memory, so grown is the expected result and not something read back.
    Bytes original, grown;
  };

  // Files of a 100-byte tag and their audio, each given a 4096-byte area
  // through the group.
  std::vector<Song> AddGrownSongs(ID3ReplacementGroup& group, int count) {
    std::vector<Song> songs;
    for (int i = 0; i < count; ++i) {
      // Seeds differ from song to song and between audio and area, so content that lands in the
      // wrong file is noticed.
      const Bytes audio = Pattern(5000, static_cast<std::uint8_t>(i + 1));
      const Bytes area = Pattern(4096, static_cast<std::uint8_t>(100 + i));
      Song song{dir_ / ("song" + std::to_string(i) + ".mp3"), Concat(Pattern(100, 50), audio),
                Concat(area, audio)};
      WriteFileBytes(song.path, song.original);
      ID3File file(song.path, ID3File::Access::ReadWrite);
      // Passing the group puts off the rename. The handle closes at the end of each pass while the
      // new file goes on waiting.
      ChangeTagSize(file, 100, area, &group);
      songs.push_back(std::move(song));
    }
    return songs;
  }

  TempDir dir_;
};

TEST_F(ReplacementGroupTest, FilesChangeOnlyWhenTheGroupCompletesAndEachRenameFollowsTheFlush) {
  ID3ReplacementGroup group;
  // Has to exist before the songs are added, because their new files are written during that step.
  // Each then waits beside its original, which makes 6 names for 3 songs.
  const test::FileCallRecording recording;
  const std::vector<Song> songs = AddGrownSongs(group, 3);
  // (Reading a waiting original would break the claim on it, and wait for
  // the claim's holder: the recorded calls show that nothing replaced it.)
  EXPECT_EQ(FileNamesIn(dir_.path()).size(), 2 * songs.size());
  // Splits the recorded calls: a replacement with a lower index would have happened before
  // Complete was called.
  const std::size_t completedAt = recording.Recorded().size();

  EXPECT_TRUE(group.Complete().empty());

  EXPECT_TRUE(group.Empty());
  for (const Song& song : songs) EXPECT_TRUE(ReadFileBytes(song.path) == song.grown) << song.path;
  EXPECT_EQ(FileNamesIn(dir_.path()).size(), songs.size());
  const std::vector<test::FileCall> calls = recording.Recorded();
  int renames = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].change != FileChange::Replace) continue;
    EXPECT_GE(i, completedAt);
    ++renames;
    EXPECT_TRUE(test::MovesAFlushedFile(calls, i)) << calls[i].path;
  }
  // Without this count the loop would also pass if no rename had been recorded at all.
  EXPECT_EQ(renames, 3);
}

TEST_F(ReplacementGroupTest, AFailureBetweenFlushAndRenameLeavesThatFileOldAndTheOthersGoOn) {
  ID3ReplacementGroup group;
  const std::vector<Song> songs = AddGrownSongs(group, 3);
  // Only the rename onto song1.mp3 fails; the others go to the real ReplaceFile.
  SetReplaceFileForTesting([](const std::string& from, const std::string& to) {
    if (fs::path(to).filename() == "song1.mp3") {
      throw std::system_error(std::make_error_code(std::errc::io_error), from);
    }
    ReplaceFile(from, to);
  });

  // Complete does not throw for a single file. It goes on with the rest and returns each failure
  // with its path and the exception, which is rethrown below to check its type.
  const std::vector<ID3ReplacementGroup::Failure> failures = group.Complete();

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].path, songs[1].path);
  EXPECT_THROW(std::rethrow_exception(failures[0].error), std::system_error);
  EXPECT_TRUE(ReadFileBytes(songs[0].path) == songs[0].grown);
  EXPECT_TRUE(ReadFileBytes(songs[1].path) == songs[1].original);
  EXPECT_TRUE(ReadFileBytes(songs[2].path) == songs[2].grown);
  EXPECT_EQ(FileNamesIn(dir_.path()).size(), songs.size());
}

TEST_F(ReplacementGroupTest, AFileChangedWhileWaitingIsRefusedAndKeptAsChanged) {
  SetFileLeasesForTesting(false);  // the sizes and times are compared instead
  ID3ReplacementGroup group;
  const std::vector<Song> songs = AddGrownSongs(group, 2);
  // Ten more bytes change the size from 5100 to 5110, so the change is noticed even if the file
  // times happen to be equal.
  const Bytes appended = Concat(songs[0].original, Pattern(10, 9));
  WriteFileBytes(songs[0].path, appended);

  const std::vector<ID3ReplacementGroup::Failure> failures = group.Complete();

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THROW(std::rethrow_exception(failures[0].error), ID3SaveRefused);
  EXPECT_TRUE(ReadFileBytes(songs[0].path) == appended);
  EXPECT_TRUE(ReadFileBytes(songs[1].path) == songs[1].grown);
}

TEST_F(ReplacementGroupTest, AGroupDroppedUncompletedLeavesEveryOriginal) {
  // Declared outside the inner block because the songs are needed after the group is destroyed.
  // Ending that block without Complete must remove the waiting files, which leaves one name for
  // each song.
  std::vector<Song> songs;
  {
    ID3ReplacementGroup group;
    songs = AddGrownSongs(group, 2);
  }
  for (const Song& song : songs) EXPECT_TRUE(ReadFileBytes(song.path) == song.original);
  EXPECT_EQ(FileNamesIn(dir_.path()).size(), songs.size());
}

TEST_F(ReplacementGroupTest, KnowsAWaitingFileByAnyOfItsNames) {
  ID3ReplacementGroup group;
  // The file does not exist yet, and asking about a missing path gives false instead of an error.
  EXPECT_FALSE(group.Holds(dir_ / "song0.mp3"));
  const std::vector<Song> songs = AddGrownSongs(group, 1);
  // The link has another path but leads to the same file, so comparing path strings would not be
  // enough.
  fs::create_symlink("song0.mp3", dir_ / "link.mp3");
  WriteFileBytes(dir_ / "other.mp3", Pattern(10, 1));

  EXPECT_TRUE(group.Holds(songs[0].path));
  EXPECT_TRUE(group.Holds(dir_ / "link.mp3"));
  EXPECT_FALSE(group.Holds(dir_ / "other.mp3"));
  EXPECT_FALSE(group.Holds(dir_ / "missing.mp3"));
}

TEST(ProbeTagVersionTest, ReportsTheHeaderVersion) {
  struct Case {
    std::string_view bytes;
    bool hasTag;
    ID3Version version;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"ID3\x02\0\0\0\0\0\0"sv, true, ive2_2},
      {"ID3\x03\0\0\0\0\0\0"sv, true, ive2_3},
      {"ID3\x04\0\x80\0\0\x01\0 audio"sv, true, ive2_4},
      {"ID3\x05\0\0\0\0\0\0"sv, true, iveHigherThan2_4},
      {"ID3\xFF\0\0\0\0\0\0"sv, true, iveHigherThan2_4},
      {"ID3\x01\0\0\0\0\0\0"sv, true, iveLowerThan2_2},
      {"ID3\x03\0\0\0\0\0"sv, false, ive2_4},  // 9 bytes; version left alone
      {"\xFF\xFB\x90\x00\0\0\0\0\0\0"sv, false, ive2_4},
      {"", false, ive2_4},
  };
  TempDir dir;
  const std::string path = dir / "a.mp3";
  for (const Case& c : cases) {
    WriteFileBytes(path, ToBytes(c.bytes));
    // Starts as the opposite of the expected value, so the check passes only if ProbeTagVersion
    // sets it, also when there is no tag.
    bool hasTag = !c.hasTag;
    // Cases without a complete header expect this starting value back, since the version is then
    // left as it was.
    ID3Version version = ive2_4;
    ProbeTagVersion(path, hasTag, version);
    EXPECT_EQ(hasTag, c.hasTag) << testing::PrintToString(c.bytes);
    EXPECT_EQ(version, c.version) << testing::PrintToString(c.bytes);
  }
  bool hasTag = false;
  ID3Version version = ive2_4;
  // A file that cannot be opened throws, whereas an empty or untagged one just reports that it has
  // no tag.
  EXPECT_THROW(ProbeTagVersion(dir / "missing.mp3", hasTag, version), std::system_error);
}

}  // namespace
}  // namespace tagvale::id3
