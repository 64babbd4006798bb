#include "id3/id3_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>

#include "id3/id3_error.h"
#include "test_files.h"

namespace tagvale::id3 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ReadFileBytes;
using test::TempDir;
using test::ToBytes;
using test::WriteFileBytes;

template <typename Action>
std::system_error CaughtSystemError(Action action) {
  try {
    action();
  } catch (const std::system_error& error) {
    return error;
  }
  ADD_FAILURE() << "no std::system_error";
  return std::system_error(std::error_code());
}

TEST(ID3FileTest, ReadsWritesSeeksAndResizes) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  WriteFileBytes(path, ToBytes("0123456789"));

  ID3File file(path, ID3File::Access::ReadWrite);
  EXPECT_EQ(file.Path(), path);
  EXPECT_EQ(file.Size(), 10);
  file.Seek(8);
  file.Write("abcd", 4);
  EXPECT_EQ(file.Position(), 12);
  EXPECT_EQ(file.Size(), 12);

  file.Seek(6);
  char buffer[16] = {};
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 6u);  // fewer only at the end
  EXPECT_EQ(std::string(buffer, 6), "67abcd");

  file.SetSize(4);
  file.FlushToDisk();
  file.Close();
  file.Close();  // a second close does nothing
  EXPECT_EQ(ReadFileBytes(path), ToBytes("0123"));
}

// Reads are served partly from the block read ahead and partly from the
// file; every mix gives the file's bytes, and a write through the handle is
// seen by the reads after it.
TEST(ID3FileTest, ReadsAheadWithoutChangingWhatIsRead) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  constexpr std::int64_t kBlock = ID3File::kReadAheadSize;
  Bytes content(static_cast<std::size_t>(2 * kBlock + 300));
  for (std::size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  WriteFileBytes(path, content);
  const auto size = static_cast<std::int64_t>(content.size());

  struct Step {
    std::int64_t at;
    std::size_t count;
  };
  // In order through one handle: each step starts where the last left the
  // read-ahead block, inside it, across its end, or far from it.
  const Step steps[] = {
      {0, 10},                                         // fills the block
      {10, 100},                                       // inside it
      {kBlock - 5, 20},                                // across its end
      {3, static_cast<std::size_t>(kBlock)},           // a large read across the block
      {kBlock + 1, static_cast<std::size_t>(kBlock)},  // large, straight from the file
      {size - 3, 10},                                  // fewer only at the end
      {size, 4},                                       // nothing after the end
      {size + 100, 4},
      {5, 3},  // back to the start
  };
  ID3File file(path, ID3File::Access::ReadWrite);
  for (const Step& step : steps) {
    file.Seek(step.at);
    Bytes got(step.count);
    const std::size_t read = file.Read(got.data(), got.size());
    const std::int64_t expected = std::clamp<std::int64_t>(size - step.at, 0, step.count);
    ASSERT_EQ(read, static_cast<std::size_t>(expected)) << step.at << " " << step.count;
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + expected, content.begin() + step.at))
        << step.at << " " << step.count;
    EXPECT_EQ(file.Position(), step.at + expected);
  }

  file.Seek(4);
  file.Write("wxyz", 4);
  file.Seek(0);
  char start[10];
  file.ReadExact(start, sizeof start);
  EXPECT_EQ(std::string(start + 4, 4), "wxyz");
  file.Seek(size);
  file.Write("tail", 4);
  EXPECT_EQ(file.Size(), size + 4);
  file.Seek(size);
  char tail[4];
  file.ReadExact(tail, sizeof tail);
  EXPECT_EQ(std::string(tail, 4), "tail");
  EXPECT_THROW(file.Seek(-1), std::system_error);
}

// A file only read keeps its access time: a run over files that are already
// right writes nothing to the disk. The access time is set well before the
// modification time, which a mount with relatime would otherwise update on
// the first read.
TEST(ID3FileTest, ReadingLeavesTheAccessTimeAlone) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  WriteFileBytes(path, ToBytes("ID3 and audio"));
  // The access time set years before the modification time, which is kept.
  const timespec times[2] = {{1'000'000'000, 0}, {0, UTIME_OMIT}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  ID3File file(path, ID3File::Access::Read);
  char buffer[16] = {};
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 13u);
  file.Close();

  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_atim.tv_sec, 1'000'000'000);
}

TEST(ID3FileTest, ErrorsNameTheFileAndCarryTheOSCode) {
  TempDir dir;
  const std::string missing = dir / "missing.mp3";
  const std::system_error openError =
      CaughtSystemError([&] { ID3File(missing, ID3File::Access::Read); });
  EXPECT_EQ(openError.code(), std::errc::no_such_file_or_directory);
  EXPECT_NE(std::string(openError.what()).find(missing), std::string::npos);

  const std::string shortFile = dir / "short.mp3";
  WriteFileBytes(shortFile, ToBytes("ID3"));
  ID3File file(shortFile, ID3File::Access::Read);
  char buffer[10];
  const std::system_error readError = CaughtSystemError([&] { file.ReadExact(buffer, 10); });
  EXPECT_NE(std::string(readError.what()).find(shortFile), std::string::npos);

  const std::system_error writeError = CaughtSystemError([&] { file.Write("x", 1); });
  EXPECT_EQ(writeError.code(), std::errc::bad_file_descriptor);
}

// Readers share a file; a writer excludes readers and other writers.
TEST(ID3FileTest, SharingFollowsTheAccess) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  WriteFileBytes(path, ToBytes("data"));
  using Access = ID3File::Access;
  {
    ID3File reader(path, Access::Read);
    EXPECT_NO_THROW(ID3File(path, Access::Read));
    EXPECT_THROW(ID3File(path, Access::ReadWrite), std::system_error);
  }
  {
    ID3File writer(path, Access::ReadWrite);
    EXPECT_THROW(ID3File(path, Access::Read), std::system_error);
    EXPECT_THROW(ID3File(path, Access::ReadWrite), std::system_error);
    ID3File moved(std::move(writer));
    EXPECT_THROW(ID3File(path, Access::ReadWrite), std::system_error);
  }
  EXPECT_NO_THROW(ID3File(path, Access::ReadWrite));
}

TEST(ID3FileTest, CreatesNewFilesUnderUniqueNamesBesideAnother) {
  TempDir dir;
  const std::string beside = dir / "song.mp3";
  WriteFileBytes(beside, ToBytes("audio"));

  std::set<std::string> names;
  std::vector<ID3File> files;
  for (int i = 0; i < 20; ++i) {
    files.push_back(ID3File::CreateUniqueBeside(beside));
    const ID3File& file = files.back();
    EXPECT_EQ(fs::path(file.Path()).parent_path(), dir.path());
    EXPECT_EQ(file.Size(), 0);
    names.insert(file.Path());
  }
  EXPECT_EQ(names.size(), files.size());
  EXPECT_EQ(ReadFileBytes(beside), ToBytes("audio"));

  files.front().Write("new", 3);
  EXPECT_EQ(ReadFileBytes(files.front().Path()), ToBytes("new"));
}

TEST(ID3FileTest, ReplacesAFileInOneStepAndCopiesPermissions) {
  TempDir dir;
  const std::string oldFile = dir / "song.mp3";
  const std::string newFile = dir / "new.tmp";
  WriteFileBytes(oldFile, ToBytes("old"));
  WriteFileBytes(newFile, ToBytes("new"));
  ASSERT_EQ(::chmod(oldFile.c_str(), 0640), 0);
  ASSERT_EQ(::chmod(newFile.c_str(), 0600), 0);

  CopyPermissions(oldFile, newFile);
  ReplaceFile(newFile, oldFile);
  EXPECT_FALSE(fs::exists(newFile));
  EXPECT_EQ(ReadFileBytes(oldFile), ToBytes("new"));
  EXPECT_EQ(fs::status(oldFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  EXPECT_THROW(ReplaceFile(dir / "missing", oldFile), std::system_error);
  EXPECT_EQ(ReadFileBytes(oldFile), ToBytes("new"));
  RemoveFileQuietly(dir / "missing");
  RemoveFileQuietly(oldFile);
  EXPECT_FALSE(fs::exists(oldFile));
}

// A save claims the file: refused while any other open file description of
// it exists (another program's, or even this one's), granted once there is
// none. Reading it through this handle does not count.
TEST(ID3FileTest, ClaimForSaveRefusesAFileOpenElsewhere) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  WriteFileBytes(path, ToBytes("audio"));
  for (int flags : {O_RDONLY, O_WRONLY | O_APPEND}) {
    const int other = ::open(path.c_str(), flags);
    ASSERT_GE(other, 0);
    ID3File file(path, ID3File::Access::ReadWrite);
    EXPECT_THROW(file.ClaimForSave(), ID3SaveRefused);
    ::close(other);
  }
  ID3File file(path, ID3File::Access::ReadWrite);
  ASSERT_NO_THROW(file.ClaimForSave());
  EXPECT_EQ(file.Read(Bytes(5).data(), 5), 5u);
  EXPECT_NO_THROW(file.CheckStillUnshared());
}

// Someone who opens the file while the claim is held waits until the handle
// is closed, and the save sees that it must not put its bytes in place.
TEST(ID3FileTest, OpeningTheFileDuringASaveBreaksTheClaim) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  WriteFileBytes(path, ToBytes("audio"));
  ID3File file(path, ID3File::Access::ReadWrite);
  file.ClaimForSave();
  std::atomic<bool> opened = false;
  std::thread opener([&] {
    const int other = ::open(path.c_str(), O_WRONLY | O_APPEND);
    opened = other >= 0;
    if (other >= 0) ::close(other);
  });
  bool refused = false;
  for (int attempt = 0; attempt < 2000 && !refused; ++attempt) {
    try {
      file.CheckStillUnshared();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } catch (const ID3SaveRefused& error) {
      refused = true;
      EXPECT_STREQ(error.what(), "The file is open in another program");
    }
  }
  EXPECT_TRUE(refused);
  EXPECT_FALSE(opened);  // still waiting for the claim to end
  file.Close();
  opener.join();
  EXPECT_TRUE(opened);
}

// Where no lease can be had, a file whose size or times changed since it
// was opened for the save is refused; an unchanged one is claimed.
TEST(ID3FileTest, WithoutLeasesAChangeSinceOpeningRefusesTheSave) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  WriteFileBytes(path, ToBytes("audio"));
  SetFileLeasesForTesting(false);
  {
    ID3File file(path, ID3File::Access::ReadWrite);
    const int other = ::open(path.c_str(), O_RDONLY);
    EXPECT_NO_THROW(file.ClaimForSave()) << "a reader changes nothing";
    ::close(other);
  }
  {
    ID3File file(path, ID3File::Access::ReadWrite);
    const int writer = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_EQ(::write(writer, "more", 4), 4);
    EXPECT_THROW(file.ClaimForSave(), ID3SaveRefused);
    ::close(writer);
  }
  {
    ID3File file(path, ID3File::Access::ReadWrite);
    file.ClaimForSave();
    const int writer = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_EQ(::write(writer, "more", 4), 4);
    ::close(writer);
    EXPECT_THROW(file.CheckStillUnshared(), ID3SaveRefused);
  }
  SetFileLeasesForTesting(true);
}

}  // namespace
}  // namespace tagvale::id3
