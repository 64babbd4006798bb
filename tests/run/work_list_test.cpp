#include "run/work_list.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QFile>

#include "../base/scoped_locale.h"

namespace tagvale {
namespace {

// Adds `file` as found in `folder` for `collection`; its title key is
// derived from the name, its date is 12 February 2008.
void Add(WorkList& list, const QString& collection, const QString& file,
         const QString& folder = "/music") {
  list.Add(list.AddFolder(collection, folder), QFile::encodeName(file).toStdString(),
           QDate(2008, 2, 12));
}

QStringList Lines(const WorkList& list) {
  QStringList lines;
  for (const ScanRecord& record : list.Records()) lines << list.Line(record);
  return lines;
}

class WorkListTest : public testing::Test {
 protected:
  test::ScopedLocale locale_{test::EnglishLocale()};
};

TEST_F(WorkListTest, NumbersByKeyIgnoringLetterCaseWithFileNamesBreakingTies) {
  WorkList list;
  Add(list, "Show", "b.mp3");
  Add(list, "Show", "2 Intro.mp3");
  Add(list, "Show", "A.mp3");
  Add(list, "Show", "1 Intro.mp3");
  Add(list, "Show", "c.mp3");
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
  Add(list, "Show", "Intro.mp3");
  Add(list, "Show", "Intro.mp3");  // same name and folder twice
  Add(list, "Show", "intro.mp3");  // another file on this platform
  list.Sort();
  EXPECT_EQ(Lines(list), QStringList({"Show;Intro;Intro.mp3;/music;20080212",
                                      "Show;intro;intro.mp3;/music;20080212"}));
}

TEST_F(WorkListTest, CollectionsSharingANameAreNumberedAsOneSequenceTwice) {
  WorkList list;
  Add(list, "Jazz", "b.mp3", "/one");
  Add(list, "Jazz", "a.mp3", "/two");
  Add(list, "Rock", "a.mp3", "/three");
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
  Add(list, "A", "C.mp3", "/f;g");
  Add(list, "A;B", "x;y.mp3", "/f;g");
  list.Sort();
  list.Number({"A;B", "A"});
  ASSERT_EQ(list.Records().size(), 2u);
  const ScanRecord& first = list.Records()[0];
  EXPECT_EQ(list.CollectionName(first), "A;B");
  EXPECT_EQ(list.FileName(first), "x;y.mp3");
  EXPECT_EQ(list.Path(first), "/f;g/x;y.mp3");
  EXPECT_EQ(first.TrackNumber(), 1);
  EXPECT_EQ(list.CollectionName(list.Records()[1]), "A");
  EXPECT_EQ(list.Records()[1].TrackNumber(), 1);
}

// The numbers join the sorted lines: where the rest of two lines differs only
// in letter case, "10" sorts before "2", and the order after the numbering
// follows that, as the joined lines sort.
TEST_F(WorkListTest, NumbersJoinTheLinesTheSecondSortOrders) {
  WorkList list;
  for (int variant = 0; variant < 16; ++variant) {
    QString name = "abcd";
    for (int letter = 0; letter < 4; ++letter) {
      if ((variant >> letter & 1) != 0) name[letter] = name[letter].toUpper();
    }
    Add(list, "Show", name + ".mp3");
  }
  list.Sort();
  list.Number({"Show"});
  QList<int> numbers;
  for (const ScanRecord& record : list.Records()) numbers << record.TrackNumber();
  EXPECT_EQ(numbers, QList<int>({1, 10, 11, 12, 13, 14, 15, 16, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(list.FileName(list.Records()[0]), "ABCD.mp3");
  EXPECT_EQ(list.FileName(list.Records()[1]), "aBCd.mp3");  // the tenth by exact text
}

// The sort compares lines with the collator, never making their keys: the
// order it gives must be the order of the keys, for names with accents,
// letter case, digits, punctuation and characters that expand.
TEST_F(WorkListTest, SortedLinesFollowTheirCollationKeys) {
  const QStringList names = {
      "\u00e9t\u00e9.mp3",
      "ete.mp3",
      "Et\u00e9.mp3",
      "ETE.mp3",
      "e-te.mp3",
      "e te.mp3",
      "e_te.mp3",
      "stra\u00dfe.mp3",
      "strasse.mp3",
      "\u00e6on.mp3",
      "aeon.mp3",
      "Zulu.mp3",
      "zulu.mp3",
      "\u00c5ngstr\u00f6m.mp3",
      "Ang.mp3",
      "x10.mp3",
      "x9.mp3",
      "x09.mp3",
      "(b).mp3",
      "[a].mp3",
  };
  WorkList list;
  // Added in a fixed shuffled order: the order of the names above is no hint.
  for (int i = 0; i < names.size(); ++i) Add(list, "Show", names[i * 7 % names.size()]);
  list.Sort();
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  const QStringList lines = Lines(list);
  ASSERT_EQ(lines.size(), names.size());
  for (int i = 1; i < lines.size(); ++i) {
    EXPECT_LE(collator.sortKey(lines[i - 1]).compare(collator.sortKey(lines[i])), 0)
        << lines[i - 1].toStdString() << " before " << lines[i].toStdString();
  }
}

// A long list is sorted in runs that are then merged: the order, and the
// second of a same file dropped, are those of one sort.
TEST_F(WorkListTest, SortingInMergedRunsGivesTheOrderOfOneSort) {
  QStringList names;
  for (int i = 0; i < 40; ++i) {
    names << QString("%1 - Episode %2.mp3").arg(i * 37 % 41).arg(i % 7)
          << QString("e%1TE.mp3").arg(i % 5 == 0 ? "\u0301" : "");
  }
  names << "a.mp3"
        << "A.mp3"
        << "a.mp3";  // the same file twice, and a case variant
  WorkList whole;
  WorkList inRuns(3);
  for (WorkList* list : {&whole, &inRuns}) {
    for (const QString& name : names) Add(*list, "Show", name);
    Add(*list, "Jazz", "b.mp3", "/jazz");
    list->Sort();
  }
  EXPECT_EQ(Lines(inRuns), Lines(whole));
  EXPECT_LT(whole.Records().size(), static_cast<std::size_t>(names.size()) + 1);
  inRuns.Number({"Show", "Jazz"});
  whole.Number({"Show", "Jazz"});
  EXPECT_EQ(Lines(inRuns), Lines(whole));
}

}  // namespace
}  // namespace tagvale
