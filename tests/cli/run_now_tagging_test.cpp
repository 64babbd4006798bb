// `tagvale --run-now` tagging generated files end to end: the tags written,
// a second run that leaves every file alone, and the date prefix that stays
// the file's own date.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <map>

#include "../settings/settings_fixture.h"
#include "tagged_mp3_maker.h"
#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;
using corpus::TextFrame;

// Outcome holds what one run of the program gave back. The exit code starts at -1, a value no test
// here expects, so an Outcome that was never filled cannot pass for a run that ended with 0 or 1.
struct Outcome {
  int exitCode = -1;
  QString out, err;
};

// Every switch in the settings is written through this one function, as the words True and False.
std::string FlagText(bool on) {
  return on ? "True" : "False";
}

// Tests fill this with designated initializers, which must name the members in the order they are
// declared here. The texts go into the XML unescaped, so a name, folder or replacement text must
// not contain characters such as & or <.
struct CollectionXml {
  std::string name, folder;
  bool album = false, artist = false, title = false, date = false, track = false;
  std::string albumText = "New album", artistText = "New artist";

  // Both replacement texts are written even when their switches are off. A run that ignored the
  // switches would therefore have a text to apply, and the comparison of the untouched file would
  // show it.
  std::string Xml() const {
    return "<Podcast><MP3Folder>" + folder + "</MP3Folder><PodcastName>" + name +
           "</PodcastName><MP3ArtistReplacement>" + artistText +
           "</MP3ArtistReplacement><OverrideMP3Artist>" + FlagText(artist) +
           "</OverrideMP3Artist><MP3AlbumReplacement>" + albumText +
           "</MP3AlbumReplacement><OverrideMP3Title>" + FlagText(title) +
           "</OverrideMP3Title><PrefixMP3TitleWithDate>" + FlagText(date) +
           "</PrefixMP3TitleWithDate><ResortTrackNo>" + FlagText(track) +
           "</ResortTrackNo><OverrideMP3Album>" + FlagText(album) + "</OverrideMP3Album></Podcast>";
  }
};

// The frames of a file's tag by identifier; ID3v2.2 names as stored.
std::map<std::string, std::string> FramesOf(const fs::path& file) {
  // When a tag holds several frames with one identifier, the last one read stays in the map. Tests
  // look frames up with at(), which throws for a missing identifier and so fails the test.
  std::map<std::string, std::string> frames;
  for (const TextFrame& frame : corpus::ReadTagOf(file).frames) frames[frame.first] = frame.second;
  return frames;
}

// A new QFileInfo is made for each call because the class caches what it reads; a kept one could
// still report the time from before a run.
QDateTime ModificationTime(const fs::path& file) {
  return QFileInfo(QString::fromStdString(file.string())).lastModified();
}

// ReadWrite opens the file without emptying it, and setFileTime needs an open file. A failed
// ASSERT returns only from this helper: the test is marked as failed, but the caller goes on.
void SetModificationTime(const fs::path& file, const QDateTime& time) {
  QFile handle(QString::fromStdString(file.string()));
  ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
  ASSERT_TRUE(handle.setFileTime(time, QFileDevice::FileModificationTime));
}

class RunNowTaggingTest : public testing::Test {
 protected:
  // The settings go into their own data folder beside the MP3 folders, so the files the program
  // keeps there never mix with the files to be tagged. Each call writes the whole document.
  void WriteSettings(const std::vector<CollectionXml>& collections) {
    std::string xml = std::string(test::kDeclaration) + "<ID3Updater><Global/>";
    for (const CollectionXml& collection : collections) xml += collection.Xml();
    fs::create_directories(dir_ / "data");
    test::WriteFileBytes(dir_ / "data" / "DI3DedUrizezi.xml", test::ToBytes(xml + "</ID3Updater>"));
  }

  // Runs the program to its end on the settings from WriteSettings, which must be called first.
  // The wait is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  Outcome RunNow() {
    QProcess process;
    process.start(QString::fromStdString(test::TagvaleExecutable().string()),
                  {"--run-now", "--data-dir", QString::fromStdString((dir_ / "data").string())});
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  // Version 0 makes a file without a tag, and the frames are then ignored. The other versions used
  // here are 2, 3 and 4, for ID3v2.2 to ID3v2.4.
  fs::path MakeFile(const std::string& folder, const std::string& name, int version,
                    const std::vector<TextFrame>& frames = {}) {
    fs::create_directories(dir_ / folder);
    const fs::path path = dir_ / folder / name;
    corpus::WriteMp3File(
        path, version == 0 ? std::vector<std::uint8_t>{} : corpus::MakeTag(version, frames), 4000);
    // This must come after the write, which would set the time to now. The fixed day is the one
    // the date prefix test expects as 20080212, and noon keeps it well away from either midnight.
    SetModificationTime(path, QDateTime(QDate(2008, 2, 12), QTime(12, 0)));
    return path;
  }

  // The fixture is built anew for each test, so no settings, tags or run files carry over from one
  // test to the next.
  test::TempDir dir_;
};

TEST_F(RunNowTaggingTest, TagsEveryVersionByTheRulesAndASecondRunChangesNothing) {
  const std::vector<TextFrame> old{
      {"TALB", "Old album"}, {"TPE1", "Old artist"}, {"TIT2", "Old title"}, {"TRCK", "9"}};
  // By plain character order "03 - c.mp3" would come first and get track 1. The test expects 3 for
  // it, after A with 1 and b with 2. The name "d.MP3" checks that an extension in capitals is
  // accepted too.
  const fs::path v22 = MakeFile("show", "b.mp3", 2, old);
  const fs::path v23 = MakeFile("show", "A.mp3", 3, old);
  const fs::path v24 = MakeFile("show", "03 - c.mp3", 4, old);
  const fs::path none = MakeFile("show", "d.MP3", 0);
  const fs::path untouched = MakeFile("quiet", "e.mp3", 0);
  WriteSettings({{.name = "Show",
                  .folder = (dir_ / "show").string(),
                  .album = true,
                  .artist = true,
                  .title = true,
                  .track = true},
                 {.name = "Quiet", .folder = (dir_ / "quiet").string()}});
  const test::Bytes untouchedBytes = test::ReadFileBytes(untouched);

  const Outcome first = RunNow();
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_TRUE(first.out.contains(QString("4 file(s) in folder %1 for MP3 Collection \"Show\"")
                                     .arg(QString::fromStdString((dir_ / "show").string()))));

  // Titles come from the file names without the extension, and a leading number is dropped: "03 -
  // c.mp3" gives "c". The old track number 9 gives way to the place in the folder.
  EXPECT_EQ(FramesOf(v23).at("TIT2"), "A");
  EXPECT_EQ(FramesOf(v23).at("TRCK"), "1");
  // The three-letter identifiers show that an ID3v2.2 tag is updated in its own version and not
  // converted to a later one.
  EXPECT_EQ(FramesOf(v22).at("TT2"), "b");
  EXPECT_EQ(FramesOf(v22).at("TRK"), "2");
  EXPECT_EQ(FramesOf(v22).at("TAL"), "New album");
  EXPECT_EQ(FramesOf(v24).at("TIT2"), "c");
  EXPECT_EQ(FramesOf(v24).at("TRCK"), "3");
  EXPECT_EQ(FramesOf(v24).at("TPE1"), "New artist");
  EXPECT_EQ(FramesOf(none).at("TIT2"), "d");
  EXPECT_EQ(FramesOf(none).at("TALB"), "New album");
  // The Quiet collection has all its switches off, so its file, which had no tag, must not be
  // given one.
  EXPECT_EQ(test::ReadFileBytes(untouched), untouchedBytes);

  // The state is taken after the first run, because the second run is to be compared with files
  // that already follow the rules.
  std::map<fs::path, std::pair<test::Bytes, QDateTime>> afterFirst;
  for (const fs::path& file : {v22, v23, v24, none, untouched}) {
    afterFirst[file] = {test::ReadFileBytes(file), ModificationTime(file)};
  }
  const Outcome second = RunNow();
  ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
  for (const auto& [file, state] : afterFirst) {
    EXPECT_EQ(test::ReadFileBytes(file), state.first) << file;
    EXPECT_EQ(ModificationTime(file), state.second) << file;
  }
}

TEST_F(RunNowTaggingTest, DatePrefixStaysTheFilesOwnDateOnLaterRuns) {
  const fs::path file = MakeFile("dated", "01 - Intro.mp3", 3, {{"TIT2", "Old"}});
  WriteSettings({{.name = "Dated", .folder = (dir_ / "dated").string(), .date = true}});
  // The time is read back from the file, so that later comparisons use the precision the file
  // system stored.
  const QDateTime fileTime = ModificationTime(file);

  const Outcome first = RunNow();
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  // The prefix is the modification date and the rest comes from the file name: "01 - Intro.mp3" of
  // 12 February 2008 gives "20080212" and "Intro". The old title is not kept, although the title
  // switch is off.
  EXPECT_EQ(FramesOf(file).at("TIT2"), "20080212Intro");
  // Writing the tag changes the file, so the run has to put its time back. Otherwise the next run
  // would take the day of this run as the prefix.
  EXPECT_EQ(ModificationTime(file), fileTime);

  const test::Bytes bytes = test::ReadFileBytes(file);
  ASSERT_EQ(RunNow().exitCode, 0);
  EXPECT_EQ(test::ReadFileBytes(file), bytes);
  EXPECT_EQ(ModificationTime(file), fileTime);
}

// The listing is worked through in the order a.mp3, "aa m4a.mp3", b.mp3, c.mp3. The first is
// tagged, the second is reported and passed over, the folder b.mp3 ends the run, and c.mp3 is
// never reached.
TEST_F(RunNowTaggingTest, AnErrorEndsTheRunWithExitCodeOneAfterTheStatistics) {
  const fs::path before = MakeFile("show", "a.mp3", 0);
  fs::create_directories(dir_ / "show" / "b.mp3");
  const fs::path after = MakeFile("show", "c.mp3", 0);
  const fs::path m4a = dir_ / "show" / "aa m4a.mp3";  // sorts before the folder
  // The length is given because the text starts with a zero byte, where a plain string would end:
  // 4 bytes and the 13 of "ftypM4A audio" make 17. The literal is split because the f would
  // otherwise be read as another hex digit of \x20.
  test::WriteFileBytes(m4a, test::ToBytes(std::string("\0\0\0\x20"
                                                      "ftypM4A audio",
                                                      17)));
  WriteSettings({{.name = "Show", .folder = (dir_ / "show").string(), .album = true}});
  const test::Bytes m4aBytes = test::ReadFileBytes(m4a);

  const Outcome outcome = RunNow();
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_TRUE(outcome.err.contains(QString::fromStdString((dir_ / "show" / "b.mp3").string())))
      << outcome.err.toStdString();
  EXPECT_TRUE(outcome.err.contains(QString::fromStdString(m4a.string()) + ": left untouched"))
      << outcome.err.toStdString();
  // The count is that of the listing, not of the files tagged: it includes the folder b.mp3 and
  // c.mp3, which the run did not get to.
  EXPECT_TRUE(outcome.out.contains("4 file(s) in folder")) << outcome.out.toStdString();
  // What was tagged before the error stays tagged. The file c.mp3 was made without a tag, so an
  // empty map means that the run did not touch it.
  EXPECT_EQ(FramesOf(before).at("TALB"), "New album");
  EXPECT_TRUE(FramesOf(after).empty());
  EXPECT_EQ(test::ReadFileBytes(m4a), m4aBytes);
}

}  // namespace
}  // namespace tagvale
