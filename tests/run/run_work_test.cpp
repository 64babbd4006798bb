/*
 * Does whole runs over real files in a temporary folder, with the tags kept in memory, and checks
 * the saved frames, report lines, warnings and progress. A test makes its files, may store frames
 * under their paths in files_.tags, and then calls Run with a list of collections. The tag objects
 * made during a run share that one store, so the results are read from it afterwards and a second
 * run goes on from what the first left.
 */
#include "run/run_work.h"

#include <gtest/gtest.h>

#include <functional>
#include <system_error>

#include "../base/scoped_locale.h"
#include "fake_run_tag.h"
#include "run_fixture.h"

namespace tagvale {
namespace {

using test::Collection;
using test::FakeFrames;
using test::MakeFile;
using test::Rules;

class RunWorkTest : public testing::Test {
 protected:
  // Hands errors back in the report instead of checking them, since several tests expect one.
  // progress_, warnings_ and files_.saved are not cleared, so a test that calls this more than
  // once sees its runs added up.
  RunReport Run(std::vector<CollectionRecord> collections) {
    // Captured by reference, which holds because the parameter outlives `work`.
    RunWork work([&] { return collections; },
                 [this] { return std::make_unique<test::FakeRunTag>(files_); },
                 {[this](int done, int total) {
                    progress_.append({done, total});
                  },
                  [this](const QString& warning) { warnings_.append(warning); }});
    work.Execute();
    return work.Report();
  }
  std::filesystem::path Folder(const std::string& name) { return dir_ / name; }

  // The tests compare whole messages, so the locale is fixed before a run makes any text.
  test::ScopedLocale locale_{test::EnglishLocale()};
  test::TempDir dir_;
  test::FakeTagFiles files_;
  QList<QPair<int, int>> progress_;
  QStringList warnings_;
};

TEST_F(RunWorkTest, AppliesEachRuleOnlyWhenItIsOn) {
  // Values that no rule below would give, so a frame changed by the wrong rule shows up in the
  // comparison.
  const FakeFrames old{
      {"TALB", "Old album"}, {"TPE1", "Old A/Old B"}, {"TIT2", "Old title"}, {"TRCK", "9"}};
  struct Case {
    const char* what;
    Rules rules;
    FakeFrames expected;
  };
  // The key of "01 - Intro.mp3" is "Intro", without the number in front. The date prefix is the
  // file's modification date written year, month, day: 12 February 2008 gives "20080212Intro". In
  // the last case the empty album frame is purged, while "Old A/Old B" becomes "/Old B": only the
  // first artist is emptied, so the frame still holds text and stays.
  const Case cases[] = {
      {"all off", {}, old},
      {"album",
       {.album = true},
       {{"TALB", "New album"}, {"TPE1", "Old A/Old B"}, {"TIT2", "Old title"}, {"TRCK", "9"}}},
      {"artist: the first one only",
       {.artist = true},
       {{"TALB", "Old album"}, {"TPE1", "New artist/Old B"}, {"TIT2", "Old title"}, {"TRCK", "9"}}},
      {"title from the key",
       {.title = true},
       {{"TALB", "Old album"}, {"TPE1", "Old A/Old B"}, {"TIT2", "Intro"}, {"TRCK", "9"}}},
      {"date prefix replaces the old title",
       {.date = true},
       {{"TALB", "Old album"}, {"TPE1", "Old A/Old B"}, {"TIT2", "20080212Intro"}, {"TRCK", "9"}}},
      {"date prefix wins over the title rule",
       {.title = true, .date = true},
       {{"TALB", "Old album"}, {"TPE1", "Old A/Old B"}, {"TIT2", "20080212Intro"}, {"TRCK", "9"}}},
      {"track",
       {.track = true},
       {{"TALB", "Old album"}, {"TPE1", "Old A/Old B"}, {"TIT2", "Old title"}, {"TRCK", "1"}}},
      {"empty replacements: the album goes, further artists stay",
       {.album = true, .artist = true, .albumText = "", .artistText = ""},
       {{"TPE1", "/Old B"}, {"TIT2", "Old title"}, {"TRCK", "9"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's text is also its folder's name, which gives it a folder of its own; the text must
    // therefore be valid as a file name, without a slash.
    const QString path = MakeFile(Folder(c.what), "01 - Intro.mp3");
    files_.tags[path] = old;
    const RunReport report = Run({Collection("Show", Folder(c.what), c.rules)});
    EXPECT_TRUE(report.Error.isEmpty()) << report.Error.toStdString();
    EXPECT_EQ(files_.tags[path], c.expected);
  }
}

// The three rules all give empty text, so purging leaves no frames. The file had a tag, however,
// and must still be saved, or the old frames would stay in it.
TEST_F(RunWorkTest, EmptyTextsRemoveTheirFramesAndAnEmptiedTagIsStillWritten) {
  const QString path = MakeFile(Folder("a"), "1.mp3");  // its key is empty
  // A single artist, unlike in the test above: emptying it leaves the whole frame empty, so it is
  // purged too.
  files_.tags[path] = {{"TIT2", "Old"}, {"TALB", "Old"}, {"TPE1", "Old"}};
  Run({Collection(
      "Show", Folder("a"),
      {.album = true, .artist = true, .title = true, .albumText = "", .artistText = ""})});
  EXPECT_EQ(files_.saved, QStringList({path}));
  EXPECT_TRUE(files_.tags[path].isEmpty());
}

// None of the three files has a tag. The first collection sets nothing, the second sets an empty
// album that is purged, and only the third ends up with a frame, so only its file is saved.
TEST_F(RunWorkTest, FileWithoutTagIsWrittenOnlyWhenATagWouldHoldSomething) {
  const QString untouched = MakeFile(Folder("off"), "a.mp3");
  const QString emptied = MakeFile(Folder("empty"), "a.mp3");
  const QString tagged = MakeFile(Folder("on"), "a.mp3");
  Run({Collection("Off", Folder("off")),
       Collection("Empty", Folder("empty"), {.album = true, .albumText = ""}),
       Collection("On", Folder("on"), {.album = true})});
  EXPECT_EQ(files_.saved, QStringList({tagged}));
  EXPECT_EQ(files_.tags[tagged], FakeFrames({{"TALB", "New album"}}));
  // The fake stamps a file with the current time when it saves, so the old time shows that the
  // file was not written.
  EXPECT_EQ(test::ModificationTime(untouched), test::DefaultFileTime());
  EXPECT_EQ(test::ModificationTime(emptied), test::DefaultFileTime());
}

TEST_F(RunWorkTest, NumbersByKeyIgnoringCaseAndCountsPerFolder) {
  for (const char* name : {"b.mp3", "A.mp3", "c.mp3", "2 Intro.mp3", "1 Intro.mp3"}) {
    MakeFile(Folder("show"), name);
  }
  const RunReport report = Run({Collection("Show", Folder("show"), {.track = true})});
  const auto track = [&](const char* name) {
    return files_.tags[test::QPath(Folder("show") / name)].value("TRCK");
  };
  EXPECT_EQ(track("A.mp3"), "1");
  EXPECT_EQ(track("b.mp3"), "2");
  EXPECT_EQ(track("c.mp3"), "3");
  EXPECT_EQ(track("1 Intro.mp3"), "4");
  EXPECT_EQ(track("2 Intro.mp3"), "5");
  EXPECT_EQ(report.ProcessedInfo,
            QStringList({QString("5 file(s) in folder %1 for MP3 Collection \"Show\"")
                             .arg(test::QPath(Folder("show")))}));
  ASSERT_FALSE(progress_.isEmpty());
  // The first report already says 1 of 5; there is none for 0.
  EXPECT_EQ(progress_.first(), qMakePair(1, 5));
  EXPECT_EQ(progress_.last(), qMakePair(5, 5));
}

// "LOUD.MP3" is tagged, so the case of the extension does not matter. A missing folder gives no
// line and no error, while one that exists but holds nothing to tag gives a line with 0 files.
TEST_F(RunWorkTest, ScanSkipsHiddenEntriesAndMakesNoLineForMissingFolders) {
  const QString hidden = MakeFile(Folder("show"), ".hidden.mp3");
  const QString upper = MakeFile(Folder("show"), "LOUD.MP3");
  MakeFile(Folder("show"), "notes.txt");
  MakeFile(Folder("only hidden"), ".x.mp3");
  const RunReport report = Run({Collection("Show", Folder("show"), {.album = true}),
                                Collection("Gone", Folder("missing"), {.album = true}),
                                Collection("Hidden", Folder("only hidden"), {.album = true})});
  EXPECT_TRUE(report.Error.isEmpty());
  EXPECT_EQ(files_.saved, QStringList({upper}));
  EXPECT_FALSE(files_.tags.contains(hidden));
  EXPECT_EQ(report.ProcessedInfo,
            QStringList({QString("1 file(s) in folder %1 for MP3 Collection \"Show\"")
                             .arg(test::QPath(Folder("show"))),
                         QString("0 file(s) in folder %1 for MP3 Collection \"Hidden\"")
                             .arg(test::QPath(Folder("only hidden")))}));
}

TEST_F(RunWorkTest, ErrorEndsTheRunNamingTheFileAndKeepsWhatWasWritten) {
  // "b.mp3" is a folder: counted, and opening its tag fails.
  const QString first = MakeFile(Folder("show"), "a.mp3");
  // The fake throws for anything that is not a regular file, so the run fails between a.mp3,
  // already saved, and c.mp3, not yet reached.
  std::filesystem::create_directories(Folder("show") / "b.mp3");
  const QString after = MakeFile(Folder("show"), "c.mp3");
  const QString later = MakeFile(Folder("z"), "a.mp3");
  const RunReport report = Run({Collection("Show", Folder("show"), {.album = true}),
                                Collection("Z", Folder("z"), {.album = true})});
  EXPECT_EQ(report.Error, test::QPath(Folder("show") / "b.mp3") + ": cannot open the file");
  EXPECT_EQ(files_.saved, QStringList({first}));
  EXPECT_FALSE(files_.tags.contains(after));
  EXPECT_FALSE(files_.tags.contains(later));
  // Both collections have their line, and the first counts three files, although the run ended at
  // the second file: the counts do not depend on how far the tagging got.
  ASSERT_EQ(report.ProcessedInfo.size(), 2);
  EXPECT_TRUE(report.ProcessedInfo[0].startsWith("3 file(s)"));
}

// The text of a std::system_error is the given string, a colon and the system's message. When that
// string is the file's own path, the path must not be put in front a second time. With "x" or
// ".tmp" after it the string names another file, so a match of the beginning alone is not enough
// and both paths stay.
TEST_F(RunWorkTest, ErrorNamesTheFileOnceAndKeepsOtherPathsOfTheMessage) {
  const QString path = MakeFile(Folder("show"), "a.mp3");
  const std::string native = path.toStdString();
  const struct {
    const char* what;
    std::function<void()> fail;
    QString error;
  } cases[] = {
      {"a system error about the file itself",
       [&] { throw std::system_error(EISDIR, std::generic_category(), native); },
       path + ": Is a directory"},
      {"about another file: both paths stay",
       [&] { throw std::system_error(ENOSPC, std::generic_category(), native + ".tmp"); },
       path + ": " + path + ".tmp: No space left on device"},
      {"a path that only begins like the file's",
       [&] { throw std::system_error(EACCES, std::generic_category(), native + "x"); },
       path + ": " + path + "x: Permission denied"},
      {"a message without a path", [] { throw std::runtime_error("bad frame"); },
       path + ": bad frame"},
  };
  for (const auto& c : cases) {
    // Replaced for each case. `c` is captured by reference, which holds because the run ends
    // within the same turn of the loop.
    files_.onOpen = [&](const QString&) { c.fail(); };
    EXPECT_EQ(Run({Collection("Show", Folder("show"), {.album = true})}).Error, c.error) << c.what;
  }
}

TEST_F(RunWorkTest, RuleValuesThatCannotBeReadEndTheRunAtTheCollectionsFirstFile) {
  const QString good = MakeFile(Folder("a"), "a.mp3");
  const QString bad = MakeFile(Folder("b"), "b.mp3");
  CollectionRecord broken = Collection("B", Folder("b"), {.album = true});
  // The error comes up only when the run reaches this collection, so the file of the collection
  // before it is saved, and the message bears the path of this one's first file.
  broken.SettingError = "OverrideMP3Album is not a Boolean";
  const RunReport report = Run({Collection("A", Folder("a"), {.album = true}), broken});
  EXPECT_EQ(report.Error, bad + ": OverrideMP3Album is not a Boolean");
  EXPECT_EQ(files_.saved, QStringList({good}));
}

// Two records with one name act as one collection: a, b and c are numbered 1 to 3 across both
// folders. The rules of the later record hold for all of them, so b.mp3 in the first folder gets
// "Second" and a track number, which its own record does not ask for.
TEST_F(RunWorkTest, CollectionsSharingANameNumberAcrossFoldersWithTheLaterRules) {
  const QString b = MakeFile(Folder("one"), "b.mp3");
  const QString a = MakeFile(Folder("two"), "a.mp3");
  const QString c = MakeFile(Folder("two"), "c.mp3");
  Run({Collection("Jazz", Folder("one"), {.album = true, .albumText = "First"}),
       Collection("Jazz", Folder("two"), {.album = true, .track = true, .albumText = "Second"})});
  EXPECT_EQ(files_.tags[a], FakeFrames({{"TALB", "Second"}, {"TRCK", "1"}}));
  EXPECT_EQ(files_.tags[b], FakeFrames({{"TALB", "Second"}, {"TRCK", "2"}}));
  EXPECT_EQ(files_.tags[c], FakeFrames({{"TALB", "Second"}, {"TRCK", "3"}}));
}

// Both collections save the file, and the last save decides the album. That is Zulu although it is
// given first, so the order of tagging is not the order of the list.
TEST_F(RunWorkTest, TwoNamesOnOneFolderTagEachFileTwiceAndTheLaterLineWins) {
  const QString path = MakeFile(Folder("shared"), "a.mp3");
  Run({Collection("Zulu", Folder("shared"), {.album = true, .albumText = "Zulu"}),
       Collection("Alpha", Folder("shared"), {.album = true, .albumText = "Alpha"})});
  EXPECT_EQ(files_.saved, QStringList({path, path}));
  EXPECT_EQ(files_.tags[path].value("TALB"), "Zulu");
}

// The collection, the folder and the file all have a semicolon in their names, so a step that
// split text at semicolons would show up in the title, the tags or the report line.
TEST_F(RunWorkTest, NamesHoldingSemicolonsWorkLikeAnyOther) {
  const QString path = MakeFile(Folder("a;b"), "x;y.mp3");
  const RunReport report =
      Run({Collection("Rock;Pop", Folder("a;b"), {.album = true, .title = true})});
  EXPECT_TRUE(report.Error.isEmpty()) << report.Error.toStdString();
  EXPECT_EQ(files_.tags[path], FakeFrames({{"TALB", "New album"}, {"TIT2", "x;y"}}));
  EXPECT_EQ(report.ProcessedInfo,
            QStringList({QString("1 file(s) in folder %1 for MP3 Collection \"Rock;Pop\"")
                             .arg(test::QPath(Folder("a;b")))}));
}

TEST_F(RunWorkTest, DatePrefixKeepsTheFilesOwnDateAcrossRuns) {
  const QString dated = MakeFile(Folder("dated"), "Intro.mp3");
  const QString plain = MakeFile(Folder("plain"), "Intro.mp3");
  // The second run is the real test. A save stamps the file with the current time, so unless the
  // run puts the old time back, the next one would take its prefix from the day of the first run.
  for (int run = 0; run < 2; ++run) {
    Run({Collection("Dated", Folder("dated"), {.date = true}),
         Collection("Plain", Folder("plain"), {.album = true})});
  }
  EXPECT_EQ(files_.tags[dated].value("TIT2"), "20080212Intro");
  EXPECT_EQ(test::ModificationTime(dated), test::DefaultFileTime());
  // Without the date rule a write changes the time as usual.
  EXPECT_NE(test::ModificationTime(plain), test::DefaultFileTime());
}

// A file without a tag is judged by its first bytes and left alone if they belong to another
// container. f.mp3 begins with "RIFF" as well but has a tag, and so is saved like the rest.
TEST_F(RunWorkTest, OtherContainersWithoutTagAreLeftUntouchedWithAWarning) {
  struct Case {
    const char* name;
    std::string bytes;
    bool written;
  };
  // The first entry gives its length, 12, because its bytes begin with NUL: a string made from the
  // literal alone would be empty.
  const Case cases[] = {
      {"a.mp3",
       std::string("\0\0\0\x20"
                   "ftypM4A ",
                   12),
       false},
      {"b.mp3", "RIFF\x24\0\0\0WAVE", false},
      {"c.mp3", "fLaC\0\0\0\x22", false},
      {"d.mp3", "OggS\0\x02", false},
      {"e.mp3", "\xFF\xFB\x90\x64 audio", true},
  };
  for (const Case& c : cases) MakeFile(Folder("show"), c.name, test::ToBytes(c.bytes));
  const QString tagged = test::QPath(Folder("show") / "f.mp3");
  MakeFile(Folder("show"), "f.mp3", test::ToBytes("RIFF but with a tag"));
  files_.tags[tagged] = {{"TIT2", "x"}};

  const RunReport report = Run({Collection("Show", Folder("show"), {.album = true})});
  EXPECT_TRUE(report.Error.isEmpty());
  for (const Case& c : cases) {
    const QString path = test::QPath(Folder("show") / c.name);
    EXPECT_EQ(files_.tags.contains(path), c.written) << c.name;
    // A path must be named in the warnings exactly when its file was left alone, so a warning
    // about a file that was written fails too.
    EXPECT_EQ(report.Warnings.join('\n').contains(path), !c.written) << c.name;
  }
  EXPECT_TRUE(files_.saved.contains(tagged));  // a file with a tag is an MP3 whatever follows
  // The warnings passed on during the run must be the same, in the same order, as those in the
  // report.
  EXPECT_EQ(warnings_, report.Warnings);
  // Files left alone are counted too: four untouched and two saved make 6.
  EXPECT_TRUE(report.ProcessedInfo[0].startsWith("6 file(s)"));
}

}  // namespace
}  // namespace tagvale
