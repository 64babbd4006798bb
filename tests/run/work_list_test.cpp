#include "run/work_list.h"

#include <gtest/gtest.h>

#include "../base/scoped_locale.h"

namespace tagvale {
namespace {

ScanRecord Record(const QString& collection, const QString& key, const QString& file,
                  const QString& folder = "/music", const QString& date = "20080212") {
  return {collection, key, file, QFile::encodeName(file), folder, date, {}};
}

QStringList Lines(const WorkList& list) {
  QStringList lines;
  for (const ScanRecord& record : list.Records()) lines << record.Line();
  return lines;
}

class WorkListTest : public testing::Test {
 protected:
  test::ScopedLocale locale_{test::EnglishLocale()};
};

TEST_F(WorkListTest, NumbersByKeyIgnoringLetterCaseWithFileNamesBreakingTies) {
  WorkList list;
  list.Add(Record("Show", "b", "b.mp3"));
  list.Add(Record("Show", "Intro", "2 Intro.mp3"));
  list.Add(Record("Show", "A", "A.mp3"));
  list.Add(Record("Show", "Intro", "1 Intro.mp3"));
  list.Add(Record("Show", "c", "c.mp3"));
  list.Sort();
  list.Number({"Show"});
  EXPECT_EQ(Lines(list), QStringList({
                             "Show;A;A.mp3;/music;20080212;1",
                             "Show;b;b.mp3;/music;20080212;2",
                             "Show;c;c.mp3;/music;20080212;3",
                             "Show;Intro;1 Intro.mp3;/music;20080212;4",
                             "Show;Intro;2 Intro.mp3;/music;20080212;5",
                         }));
}

TEST_F(WorkListTest, SameFileListedTwiceIsKeptOnceButCaseVariantsAreDifferentFiles) {
  WorkList list;
  list.Add(Record("Show", "Intro", "Intro.mp3"));
  list.Add(Record("Show", "Intro", "Intro.mp3"));  // same name and folder twice
  list.Add(Record("Show", "intro", "intro.mp3"));  // another file on this platform
  list.Sort();
  EXPECT_EQ(Lines(list), QStringList({"Show;Intro;Intro.mp3;/music;20080212",
                                      "Show;intro;intro.mp3;/music;20080212"}));
}

TEST_F(WorkListTest, CollectionsSharingANameAreNumberedAsOneSequenceTwice) {
  WorkList list;
  list.Add(Record("Jazz", "b", "b.mp3", "/one"));
  list.Add(Record("Jazz", "a", "a.mp3", "/two"));
  list.Add(Record("Rock", "a", "a.mp3", "/three"));
  list.Sort();
  list.Number({"Jazz", "Rock", "Jazz"});
  EXPECT_EQ(Lines(list), QStringList({
                             "Jazz;a;a.mp3;/two;20080212;1;1",
                             "Jazz;b;b.mp3;/one;20080212;2;2",
                             "Rock;a;a.mp3;/three;20080212;1",
                         }));
  EXPECT_EQ(list.Records()[1].TrackNumber(), 2);
}

TEST_F(WorkListTest, NamesHoldingSemicolonsStayWholeAndSortByTheJoinedLine) {
  WorkList list;
  // Joined, "A;B" sorts as the line "A;B;x;..." would: before "A;C".
  list.Add(Record("A", "C", "C.mp3", "/f;g"));
  list.Add(Record("A;B", "x", "x;y.mp3", "/f;g"));
  list.Sort();
  list.Number({"A;B", "A"});
  ASSERT_EQ(list.Records().size(), 2u);
  const ScanRecord& first = list.Records()[0];
  EXPECT_EQ(first.PodcastName, "A;B");
  EXPECT_EQ(first.FileName, "x;y.mp3");
  EXPECT_EQ(first.Path(), "/f;g/x;y.mp3");
  EXPECT_EQ(first.TrackNumber(), 1);
  EXPECT_EQ(list.Records()[1].PodcastName, "A");
  EXPECT_EQ(list.Records()[1].TrackNumber(), 1);
}

}  // namespace
}  // namespace tagvale
