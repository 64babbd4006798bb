// Files landing in a watched collection folder are tagged once the folder
// has been quiet; a file still being written is left until its last close;
// the run's own writes start no further run; the watch follows the
// collections and folders as they change.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "watch_fixture.h"

namespace tagvale::test {
namespace {

class ArrivalWatchTest : public WatchFixture {
 protected:
  ArrivalWatchTest() { watch_.SetEnabled(true); }
};

// Writes `bytes` into `file` in `chunks` pieces through one open file,
// letting the watch work between them, as a download does.
class Download {
 public:
  explicit Download(const fs::path& file)
      : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
    EXPECT_GE(fd_, 0);
  }
  ~Download() { Close(); }
  void Write(const Bytes& bytes) {
    EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST_F(ArrivalWatchTest, ADownloadIsTaggedAfterItsLastCloseAndNotBeforeWithAllItsBytes) {
  const Bytes episode = Episode();
  const std::size_t chunk = episode.size() / 8;
  Download download(Folder() / "download.mp3");
  download.Write(Slice(episode, 0, chunk));
  // Another episode lands meanwhile, and its run meets the open download.
  Land(Folder() / "finished.mp3");
  ASSERT_TRUE(WaitUntilTagged({Folder() / "finished.mp3"}));
  for (std::size_t at = chunk; at < episode.size(); at += chunk) {
    Pass(kQuiet);
    EXPECT_EQ(ReadFileBytes(Folder() / "download.mp3"), Slice(episode, 0, at))
        << "changed while open, at " << at;
    download.Write(Slice(episode, at, std::min(chunk, episode.size() - at)));
  }
  EXPECT_EQ(ReadFileBytes(Folder() / "download.mp3"), episode);
  download.Close();

  ASSERT_TRUE(WaitUntilTagged({Folder() / "download.mp3"}));
  Settle();
  EXPECT_EQ(runs_, 2);
}

TEST_F(ArrivalWatchTest, FilesLandingTogetherGiveOneRun) {
  for (const char* name : {"one.mp3", "two.mp3", "three.mp3"}) Land(Folder() / name);
  ASSERT_TRUE(
      WaitUntilTagged({Folder() / "one.mp3", Folder() / "two.mp3", Folder() / "three.mp3"}));
  Settle();
  EXPECT_EQ(runs_, 1);
}

TEST_F(ArrivalWatchTest, AFileMovedInFromAnotherFolderIsTagged) {
  fs::create_directories(dir_ / "downloads");
  Land(dir_ / "downloads" / "Episode.MP3");
  Pass(kQuiet * 2);
  EXPECT_EQ(runs_, 0);
  fs::rename(dir_ / "downloads" / "Episode.MP3", Folder() / "Episode.MP3");
  EXPECT_TRUE(WaitUntilTagged({Folder() / "Episode.MP3"}));
}

TEST_F(ArrivalWatchTest, FilesThatAreNotMp3StartNoRun) {
  Land(Folder() / "notes.txt");
  Land(Folder() / "episode.mp3.part");
  Land(Folder() / "mp3");
  fs::create_directories(Folder() / "folder.mp3");
  Settle();
  EXPECT_EQ(runs_, 0);
}

TEST_F(WatchFixture, TheRunsOwnWritesStartNoFurtherRun) {
  // Files the run rewrites in place and files it replaces, in two
  // collections, one of which keeps the files' times.
  for (int i = 0; i < 6; ++i) {
    Land(Folder() / ("grows " + std::to_string(i) + ".mp3"), Episode());
    Land(Folder() / ("in place " + std::to_string(i) + ".mp3"), Episode(4096));
  }
  fs::create_directories(dir_ / "dated");
  Land(dir_ / "dated" / "old.mp3");
  store_.AddCollection({.PodcastName = "Dated",
                        .MP3Folder = QPath(dir_ / "dated"),
                        .OverrideMP3Album = true,
                        .MP3AlbumReplacement = kNewAlbum,
                        .OverrideMP3Title = true,
                        .PrefixMP3TitleWithDate = true,
                        .ResortTrackNo = true});
  watch_.SetEnabled(true);
  Land(Folder() / "new.mp3");
  ASSERT_TRUE(WaitUntil([&] { return runs_ == 1 && !run_.IsRunning(); }));
  EXPECT_EQ(watch_.FilesWritten(), 14);
  EXPECT_TRUE(IsTagged(Folder() / "in place 5.mp3"));
  Pass(kQuiet * 10);
  EXPECT_EQ(runs_, 1);

  // The watch goes on after its own run.
  Land(dir_ / "dated" / "newer.mp3");
  ASSERT_TRUE(WaitUntilTagged({dir_ / "dated" / "newer.mp3"}));
  Pass(kQuiet * 10);
  EXPECT_EQ(runs_, 2);
}

TEST_F(ArrivalWatchTest, AFileWrittenAgainByAnotherProgramDuringARunEndsUpTagged) {
  for (int i = 0; i < 300; ++i) Land(Folder() / ("old " + std::to_string(i) + ".mp3"));
  Land(Folder() / "new.mp3");
  ASSERT_TRUE(WaitUntil([&] { return run_.IsRunning(); }));
  // Written again by another program while the run goes on: the run may
  // have tagged it before (then a second run tags it), or meet it after.
  Land(Folder() / "new.mp3");
  EXPECT_TRUE(WaitUntilTagged({Folder() / "new.mp3"}));
  Settle();
  EXPECT_LE(runs_, 2);
}

TEST_F(ArrivalWatchTest, ACollectionAddedIsWatchedAndADeletedOneNoLonger) {
  fs::create_directories(dir_ / "added");
  AddCollection("Added", dir_ / "added");
  Pass(kQuiet);
  Land(dir_ / "added" / "episode.mp3");
  EXPECT_TRUE(WaitUntilTagged({dir_ / "added" / "episode.mp3"}));
  Settle();
  const int runs = runs_;

  store_.DeleteCollection(store_.Collections().back().Key());
  Pass(kQuiet);
  Land(dir_ / "added" / "later.mp3");
  Settle();
  EXPECT_EQ(runs_, runs);
}

TEST_F(ArrivalWatchTest, AFolderMadeLaterIsWatched) {
  // A folder whose parent is missing too.
  AddCollection("Later", dir_ / "later" / "episodes");
  Pass(kQuiet);
  fs::create_directories(dir_ / "later" / "episodes");
  Pass(kQuiet);
  Land(dir_ / "later" / "episodes" / "episode.mp3");
  EXPECT_TRUE(WaitUntilTagged({dir_ / "later" / "episodes" / "episode.mp3"}));

  // Removed and made again.
  fs::remove_all(dir_ / "later");
  Pass(kQuiet);
  fs::create_directories(dir_ / "later" / "episodes");
  Pass(kQuiet);
  Land(dir_ / "later" / "episodes" / "again.mp3");
  EXPECT_TRUE(WaitUntilTagged({dir_ / "later" / "episodes" / "again.mp3"}));
}

TEST_F(WatchFixture, AFolderThatCannotBeWatchedIsNamedOnceAndTheOthersAreWatched) {
  const QString unwatchable = QPath(dir_ / std::string(300, 'n'));
  QStringList named;
  QObject::connect(&watch_, &ArrivalWatch::FolderNotWatched,
                   [&](const QString& folder, const QString& reason) {
                     EXPECT_FALSE(reason.isEmpty());
                     named.append(folder);
                   });
  store_.AddCollection({.PodcastName = "Too long",
                        .MP3Folder = unwatchable,
                        .OverrideMP3Album = true,
                        .MP3AlbumReplacement = kNewAlbum});
  watch_.SetEnabled(true);
  watch_.RefreshFolders();
  AddCollection("Another", dir_ / "another");
  Pass(kQuiet);
  EXPECT_EQ(named, QStringList{unwatchable});

  Land(Folder() / "episode.mp3");
  EXPECT_TRUE(WaitUntilTagged({Folder() / "episode.mp3"}));
}

TEST_F(WatchFixture, SwitchedOffItWatchesNothing) {
  Land(Folder() / "before.mp3");
  Settle();
  watch_.SetEnabled(true);
  watch_.SetEnabled(false);
  Land(Folder() / "after.mp3");
  fs::create_directories(dir_ / "added");
  AddCollection("Added", dir_ / "added");
  Land(dir_ / "added" / "episode.mp3");
  Settle();
  EXPECT_EQ(runs_, 0);
  EXPECT_EQ(ReadFileBytes(Folder() / "after.mp3"), Episode());
}

}  // namespace
}  // namespace tagvale::test
