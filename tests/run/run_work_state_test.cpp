// The run with the state of the last run: a file the last run left right is
// counted but not opened while it and its rules stay the same, and every
// file that needs work is read.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <functional>
#include <memory>

#include "../base/scoped_locale.h"
#include "fake_run_tag.h"
#include "run/folder_listing.h"
#include "run/run_work.h"
#include "run_fixture.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;
using test::Collection;
using test::FakeFrames;
using test::MakeFile;
using test::QPath;
using test::Rules;

// Wall-clock time in nanoseconds. The tests hand it to a run through state.now, as it is or
// shifted, so that the moment the run believes it looks can be moved without sleeping.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The files of these tests were made moments ago; a run looking at them ten
// seconds later may trust their change times.
std::int64_t TenSecondsLater() {
  return NowNs() + 10'000'000'000;
}

// Gives a test its own temporary folder, with the state file and the undo journal in the data
// folder below it. files_ stands for the tags on disk and lives through all runs of the test, so a
// later run sees what an earlier one saved. opened_ and warnings_ tell about the latest run alone.
class RunWorkStateTest : public testing::Test {
 protected:
  RunWorkStateTest() {
    // FakeRunTag calls this before it checks that the path is a regular file, so an open that
    // fails is listed too.
    files_.onOpen = [this](const QString& path) { opened_.append(path); };
    fs::create_directories(DataDir());
  }

  // Does one run with a new RunWork, so that only the files on disk and files_ carry over from one
  // call to the next. `adjust` gets the options after the defaults are set and can therefore
  // replace any of them.
  RunReport Run(const std::vector<CollectionRecord>& collections,
                const std::function<void(RunStateOptions&)>& adjust = {}) {
    opened_.clear();
    warnings_.clear();
    RunStateOptions state;
    state.path = StatePath();
    state.dataFolder = QPath(DataDir());
    state.now = TenSecondsLater;
    if (adjust) adjust(state);
    RunWork work([&] { return collections; },
                 [this] { return std::make_unique<test::FakeRunTag>(files_); },
                 {nullptr, [this](const QString& warning) { warnings_.append(warning); }},
                 {QPath(DataDir() / "Tagvale.undo")}, std::move(state));
    work.Execute();
    // A run that ends with an error fails the test here, so a test that wants an error cannot go
    // through this helper.
    EXPECT_TRUE(work.Report().Error.isEmpty()) << work.Report().Error.toStdString();
    return work.Report();
  }
  // Runs until a run opens nothing: the files a run writes are read once more
  // by the next.
  void Settle(const std::vector<CollectionRecord>& collections) {
    // The first run writes the wrong tags, the second reads the written files again and finds them
    // right, and the third should open none. FilesNotRead must be above zero because a run that
    // found no files at all would open none either. The ASSERT macros need a function returning
    // void.
    Run(collections);
    Run(collections);
    ASSERT_GT(Run(collections).FilesNotRead, 0);
    ASSERT_TRUE(opened_.isEmpty()) << opened_.join(' ').toStdString();
  }

  fs::path Folder(const std::string& name) const { return dir_ / name; }
  fs::path DataDir() const { return dir_ / "data"; }
  QString StatePath() const { return QPath(DataDir() / "Tagvale.run.state"); }
  // Without `frames` the path gets no entry in files_.tags, which the fake reports as a file that
  // has no tag.
  QString Make(const std::string& folder, const std::string& name, const FakeFrames& frames = {}) {
    const QString path = MakeFile(Folder(folder), name);
    if (!frames.isEmpty()) files_.tags[path] = frames;
    made_.append(path);
    return path;
  }
  QStringList Sorted(QStringList paths) const {
    paths.sort();
    return paths;
  }

  // Declared first, so it is in place before the other members are made and is destroyed after
  // them.
  test::ScopedLocale locale_{test::EnglishLocale()};
  test::TempDir dir_;
  test::FakeTagFiles files_;
  QStringList made_;
  // One entry for an open, not for a file: a file tagged by two collections is listed twice.
  QStringList opened_;
  QStringList warnings_;
};

// Three runs over three files, of which only b.mp3 has the wrong album: 3 opened, then 1 opened
// and 2 skipped, then 0 opened and 3 skipped.
TEST_F(RunWorkStateTest, FilesLeftRightAreCountedButNotOpenedAgain) {
  const std::vector<CollectionRecord> show{Collection("Show", Folder("show"), {.album = true})};
  const QString right = Make("show", "a.mp3", {{"TALB", "New album"}});
  const QString changed = Make("show", "b.mp3", {{"TALB", "Old"}});
  Make("show", "c.mp3", {{"TALB", "New album"}});

  const RunReport first = Run(show);
  EXPECT_EQ(opened_.size(), 3);
  EXPECT_EQ(files_.saved, QStringList({changed}));
  // The file just written is read once more, and found right.
  const RunReport second = Run(show);
  EXPECT_EQ(opened_, QStringList({changed}));
  EXPECT_EQ(second.FilesNotRead, 2);
  const RunReport third = Run(show);
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_EQ(third.FilesNotRead, 3);
  // The folder's line must read the same whether its files were opened or skipped, so skipped
  // files still belong in the count.
  EXPECT_EQ(third.ProcessedInfo, first.ProcessedInfo);
  EXPECT_EQ(files_.saved, QStringList({changed}));
  EXPECT_TRUE(warnings_.isEmpty());
  EXPECT_EQ(files_.tags[right].value("TALB"), "New album");
}

// Makes one change after a settled run and looks at what the next run opens. Two collections share
// the folder, one setting the album and the other the artist, so a file that needs work is opened
// twice and a full read of a.mp3 and b.mp3 makes four opens.
TEST_F(RunWorkStateTest, EveryFileThatNeedsWorkIsRead) {
  const FakeFrames old{{"TALB", "Old"}, {"TPE1", "Old"}};
  struct Case {
    const char* what;
    // Changes the world after a settled run; gives the collections of the next run.
    std::function<std::vector<CollectionRecord>(std::vector<CollectionRecord>)> change;
    // Left empty where only the files or collections change; Run passes over an empty function.
    std::function<void(RunStateOptions&)> adjust;
    bool opensAll;      // else only b.mp3
    const char* album;  // of b.mp3 after the run
    // The run right after the change must give exactly one warning if this is set, and none
    // otherwise.
    bool warns = false;
    // For a case whose adjustment itself keeps the state from being read, so that no later run can
    // be expected to skip files.
    bool readsEveryTime = false;
  };
  const auto rewriteB = [this](const QString& album) {
    // Another program edits the tag, keeping size and modification time (touch -r).
    const QString path = QPath(Folder("show") / "b.mp3");
    // Taken before the write below, which moves the time, and put back as the last step.
    const QDateTime time = test::ModificationTime(path);
    // Without the wait the rewrite could fall in the same clock tick as the file's last change.
    // Its change time would then be the same as before, and with equal size and modification time
    // nothing would show the edit.
    test::WaitForNextChangeTime(Folder("show"));
    // The fake keeps tags apart from the file's bytes, so an edit has to touch both: the frames
    // here and the content below.
    files_.tags[path]["TALB"] = album;
    // Five bytes, like the "audio" that MakeFile wrote, so the size stays the same.
    test::WriteFileBytes(Folder("show") / "b.mp3", test::ToBytes("AUDIO"));
    test::SetModificationTime(path, time);
  };
  const Case cases[] = {
      {"another program edited the tag keeping size and modification time",
       [&](auto collections) {
         rewriteB("Edited");
         return collections;
       },
       {},
       false,
       "New album"},
      {"replaced by a copy of another with the same size and times, renamed over",
       [&](auto collections) {
         const fs::path b = Folder("show") / "b.mp3";
         test::WaitForNextChangeTime(Folder("show"));
         fs::copy_file(b, Folder("show") / "copy", fs::copy_options::overwrite_existing);
         // The copy is a new file with a modification time of its own, so it gets that of b.mp3
         // before it takes its place.
         fs::last_write_time(Folder("show") / "copy", fs::last_write_time(b));
         // The fake finds tags by path and knows nothing of the rename, so the new text is stored
         // under the final path by hand.
         files_.tags[QPath(b)]["TALB"] = "Copied";
         fs::rename(Folder("show") / "copy", b);
         return collections;
       },
       {},
       false,
       "New album"},
      {"the collection's rules changed",
       [](auto collections) {
         collections[0].MP3AlbumReplacement = "Other album";
         return collections;
       },
       {},
       true,
       "Other album"},
      {"the rules of the other collection on its folder changed",
       [](auto collections) {
         // Only the second collection changes, yet both files are expected to be read for both
         // collections, since the two share the folder. The album stays what the first collection
         // sets.
         collections[1].MP3ArtistReplacement = "Other artist";
         return collections;
       },
       {},
       true,
       "New album"},
      {"the other collection on its folder was deleted",
       [](auto collections) {
         // With one collection left a file is opened once, so the full read is a, b instead of a,
         // a, b, b.
         collections.pop_back();
         return collections;
       },
       {},
       true,
       "New album"},
      {"another version of the program", [](auto collections) { return collections; },
       [](RunStateOptions& state) { state.programVersion = "99.0"; }, true, "New album"},
      {"the state file cut short",
       [this](auto collections) {
         // Closed when the function returns, before the next run looks at the state file.
         QFile state(StatePath());
         state.open(QIODevice::ReadWrite);
         state.resize(state.size() - 20);
         return collections;
       },
       {},
       true,
       "New album",
       true},
      {"the state of another data folder", [](auto collections) { return collections; },
       [this](RunStateOptions& state) { state.dataFolder = QPath(Folder("other data")); }, true,
       "New album"},
      {"every file read on request", [](auto collections) { return collections; },
       [](RunStateOptions& state) { state.readsState = false; }, true, "New album", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the files, the state and the tags of the case before must
    // go, or this one would not start from two wrongly tagged files that no state knows.
    fs::remove_all(Folder("show"));
    QFile::remove(StatePath());
    made_.clear();
    files_.tags.clear();
    const QString a = Make("show", "a.mp3", old);
    const QString b = Make("show", "b.mp3", old);
    const std::vector<CollectionRecord> collections{
        Collection("Show", Folder("show"), {.album = true}),
        Collection("Extra", Folder("show"), {.artist = true})};
    Settle(collections);
    // `change` gets a copy, so `collections` still holds what the state was settled with.
    const std::vector<CollectionRecord> changed = c.change(collections);
    Run(changed, c.adjust);
    // Each file is read once per collection that tags it.
    const QStringList all = changed.size() == 2 ? QStringList({a, a, b, b}) : QStringList({a, b});
    // When only b.mp3 needs work it is opened once by either collection, hence twice. The lists
    // are sorted because the order of the opens is not what is tested.
    EXPECT_EQ(Sorted(opened_), c.opensAll ? all : QStringList({b, b}));
    EXPECT_EQ(files_.tags[b].value("TALB"), c.album);
    EXPECT_EQ(warnings_.size(), c.warns ? 1 : 0) << warnings_.join('\n').toStdString();
    if (c.readsEveryTime) continue;
    // And the run after it trusts them again.
    Run(changed, c.adjust);
    // The same adjustment stays in force, so the state is now one written under the changed
    // options. Two runs are needed because a file saved by the run after the change is read once
    // more before it is skipped.
    Run(changed, c.adjust);
    EXPECT_TRUE(opened_.isEmpty()) << opened_.join(' ').toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
  }
}

// After settling, b, d and f have the numbers 1, 2 and 3. The new c takes 2 and moves d to 3 and f
// to 4, while b keeps 1 and must not be opened. The plain collection sets no track numbers, so
// there the new file is the only one to read.
TEST_F(RunWorkStateTest, ANewFileIsReadWithExactlyTheFilesItRenumbers) {
  const std::vector<CollectionRecord> show{Collection("Show", Folder("show"), {.track = true})};
  const QString b = Make("show", "b.mp3");
  const QString d = Make("show", "d.mp3");
  const QString f = Make("show", "f.mp3");
  const std::vector<CollectionRecord> plain{Collection("Plain", Folder("plain"))};
  Make("plain", "b.mp3");
  Make("plain", "d.mp3");
  const std::vector<CollectionRecord> both{show[0], plain[0]};
  Settle(both);

  const QString c = Make("show", "c.mp3");
  const QString plainC = Make("plain", "c.mp3");
  Run(both);
  EXPECT_EQ(Sorted(opened_), Sorted({c, d, f, plainC}));
  EXPECT_EQ(files_.tags[c].value("TRCK"), "2");
  EXPECT_EQ(files_.tags[f].value("TRCK"), "4");
  EXPECT_EQ(files_.tags[b].value("TRCK"), "1");
}

// The file is right from the start and no run saves it, so the clock alone decides. With the real
// time instead of ten seconds later, the file's change is too recent to trust, and the second run
// opens it again.
TEST_F(RunWorkStateTest, AFileChangedShortlyBeforeTheRunLookedIsReadAgain) {
  const std::vector<CollectionRecord> show{Collection("Show", Folder("show"), {.album = true})};
  const QString right = Make("show", "a.mp3", {{"TALB", "New album"}});
  const auto now = [](RunStateOptions& state) { state.now = NowNs; };
  Run(show, now);
  Run(show, now);
  EXPECT_EQ(opened_, QStringList({right}));
}

TEST_F(RunWorkStateTest, FilesLeftAloneWithAWarningAreReadEveryTime) {
  const std::vector<CollectionRecord> show{Collection("Show", Folder("show"), {.album = true})};
  const QString riff = Make("show", "riff.mp3");
  test::WriteFileBytes(Folder("show") / "riff.mp3", test::ToBytes("RIFF\x24\0\0\0WAVE"));
  Make("show", "right.mp3", {{"TALB", "New album"}});
  Run(show);
  Run(show);
  EXPECT_EQ(opened_, QStringList({riff}));
  // The warnings are cleared before a run, so this one comes from the second run: the file was not
  // remembered as right, and the user is told again.
  EXPECT_EQ(warnings_.size(), 1);
}

TEST_F(RunWorkStateTest, FilesOnAFileSystemWithoutChangeTimesAreAlwaysRead) {
  const std::vector<CollectionRecord> show{Collection("Show", Folder("show"), {.album = true})};
  Make("show", "a.mp3", {{"TALB", "New album"}});
  SetChangeTimesTrustedForTesting(false);
  Run(show);
  const RunReport second = Run(show);
  // Put back before the checks, so that later tests in the same process find change times trusted.
  SetChangeTimesTrustedForTesting(true);
  EXPECT_EQ(opened_.size(), 1);
  EXPECT_EQ(second.FilesNotRead, 0);
}

// A real FAT file system, where this machine lets the test mount one.
TEST_F(RunWorkStateTest, FilesOnAFatFileSystemAreAlwaysRead) {
  const fs::path image = dir_ / "fat.img";
  const fs::path mount = dir_ / "fat";
  fs::create_directories(mount);
  // The steps are joined by &&, so the first one that fails ends the script with a status other
  // than zero and the test is skipped. The paths are in single quotes because the whole script
  // goes in double quotes after sh -c.
  const QString script = QStringLiteral(
                             "truncate -s 4M '%1' && mkfs.vfat '%1' >/dev/null && "
                             "mount -o loop '%1' '%2' 2>&1")
                             .arg(QPath(image), QPath(mount));
  if (std::system(("sh -c \"" + script.toStdString() + "\" >/dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "no FAT file system can be mounted here (needs mkfs.vfat from dosfstools, "
                    "root, a loop device and the kernel's vfat); "
                    "FilesOnAFileSystemWithoutChangeTimesAreAlwaysRead shows the same with the "
                    "listing told that change times are not kept";
  }
  // Unmounted however the test ends, before the folder is removed.
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> mounted(
      &mount, [](const fs::path* folder) {
        // The pointer owns nothing and serves only for this deleter, which runs when the test body
        // is left, while the fixture's dir_ still exists.
        EXPECT_EQ(std::system(("umount '" + folder->string() + "'").c_str()), 0);
      });
  const std::vector<CollectionRecord> show{Collection("Show", Folder("fat"), {.album = true})};
  Make("fat", "a.mp3", {{"TALB", "New album"}});
  Run(show);
  const RunReport second = Run(show);
  EXPECT_EQ(opened_.size(), 1);
  EXPECT_EQ(second.FilesNotRead, 0);
}

// Both files are right already, so no save gets in the way. The first dry run must leave no state
// file, the normal run writes one, and the last dry run can skip two files only by having read it.
TEST_F(RunWorkStateTest, ADryRunUsesTheStateButWritesNone) {
  const std::vector<CollectionRecord> show{Collection("Show", Folder("show"), {.album = true})};
  Make("show", "a.mp3", {{"TALB", "New album"}});
  Make("show", "b.mp3", {{"TALB", "New album"}});
  const auto dry = [](RunStateOptions& state) { state.writesState = false; };
  Run(show, dry);
  EXPECT_FALSE(QFile::exists(StatePath()));
  Run(show);
  EXPECT_EQ(Run(show, dry).FilesNotRead, 2);
  EXPECT_TRUE(opened_.isEmpty());
}

class OrphanTest : public RunWorkStateTest {
 protected:
  // A file named `name` in the show folder, last changed long ago.
  fs::path MakeOld(const std::string& name) {
    const fs::path path = Folder("show") / name;
    test::WriteFileBytes(path, test::ToBytes("a whole MP3 file"));
    // An hour back lies before the start of a run with the usual clock, but after that of a run
    // whose clock is set back two hours.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    return path;
  }
};

TEST_F(OrphanTest, OnlyTheProgramsOwnUnlockedNewFilesFromBeforeTheRunAreRemoved) {
  const std::vector<CollectionRecord> show{Collection("Show", Folder("show"), {.album = true})};
  Make("show", "a.mp3");
  const fs::path orphan = MakeOld(".tagvale-0123456789abcdef.tmp");
  const fs::path locked = MakeOld(".tagvale-fedcba9876543210.tmp");
  // Sixteen characters like the orphan's, but the final g is not a hexadecimal digit. The name
  // after it has only hexadecimal digits, but four of them.
  const fs::path otherName = MakeOld(".tagvale-0123456789abcdeg.tmp");
  const fs::path shortName = MakeOld(".tagvale-0123.tmp");
  const fs::path userFile = MakeOld("notes.tmp");
  // One a run still going writes: it holds the lock on it.
  QFile lockedFile(QPath(locked));
  ASSERT_TRUE(lockedFile.open(QIODevice::ReadOnly));
  // The lock belongs to this opening of the file, so a run that opens the file for itself meets it
  // even within the same process. It lasts until lockedFile is closed at the end of the test.
  ASSERT_EQ(::flock(lockedFile.handle(), LOCK_EX | LOCK_NB), 0);

  // A dry run cleans nothing up, nor does a run that started before the file was made.
  Run(show, [](RunStateOptions& state) { state.writesState = false; });
  // 7'200'000'000'000 ns are two hours, so to this run the files changed an hour ago are newer
  // than its own start.
  Run(show, [](RunStateOptions& state) { state.now = [] { return NowNs() - 7'200'000'000'000; }; });
  EXPECT_TRUE(fs::exists(orphan));
  Run(show);
  EXPECT_FALSE(fs::exists(orphan));
  for (const fs::path& kept : {locked, otherName, shortName, userFile}) {
    EXPECT_TRUE(fs::exists(kept)) << kept;
  }
}

}  // namespace
}  // namespace tagvale
