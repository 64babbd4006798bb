/*
 * Checks the frame that holds an ID3v2.4 timestamp both as text and as a date with a precision.
 * Parsing and formatting are tried as plain functions first, then the frame inside a saved tag,
 * and last the split of a timestamp into year, date and time when a tag is converted to ID3v2.3.
 * The precision links these parts: it decides how much text is kept and which older frames are
 * made.
 */
#include "id3/frames/id3_timestamp_frame.h"

#include <gtest/gtest.h>

#include "../id3_test_tags.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_text_frame.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// The precision counts the fields that were read, from 0 for an unusable text to 6 for one that
// goes down to the second.
struct ParseCase {
  const char* text;
  ID3DateTime value;
  int precision;
};

// A missing month or day is filled with 1 and a missing time with 0, so "2004-05" gives 1 May at
// precision 2. One bad field voids the whole value: hour 25 loses its valid date as well. A blank
// in place of the T and a trailing Z are accepted.
TEST(ID3TimestampFrameTest, ParsesTheStandardFormAndItsPrefixes) {
  const ParseCase cases[] = {
      {"2004-05-06T07:08:09", {2004, 5, 6, 7, 8, 9}, 6},
      {"2004-05-06T07:08", {2004, 5, 6, 7, 8, 0}, 5},
      {"2004-05-06T07", {2004, 5, 6, 7, 0, 0}, 4},
      {"2004-05-06", {2004, 5, 6}, 3},
      {"2004-05", {2004, 5, 1}, 2},
      {"2004", {2004, 1, 1}, 1},
      {"2004-13-01", {}, 0},
      {"2004-02-30", {}, 0},
      {"2004-05-06T25:00", {}, 0},
      {"20", {}, 0},
      {"", {}, 0},
      {"2004-05-06 07:08:09Z", {2004, 5, 6, 7, 8, 9}, 6},
  };
  for (const ParseCase& c : cases) {
    // Starts at a value no case expects, so a parser that leaves it unset on failure is noticed.
    int precision = -1;
    EXPECT_EQ(ID3TimestampFrame::ParseTimestamp(c.text, &precision), c.value) << c.text;
    EXPECT_EQ(precision, c.precision) << c.text;
  }
}

// A time of midnight is left out, while a single second brings the full time back. The zero value
// gives an empty text.
TEST(ID3TimestampFrameTest, FormatsInFull) {
  EXPECT_EQ(ID3TimestampFrame::FormatTimestamp({2004, 5, 6}), "2004-05-06");
  EXPECT_EQ(ID3TimestampFrame::FormatTimestamp({2004, 5, 6, 0, 0, 1}), "2004-05-06T00:00:01");
  EXPECT_EQ(ID3TimestampFrame::FormatTimestamp({}), "");
}

// Even "2004-13-01", which does not parse, is written back as read, because the stored text stays
// in force until a value is set.
TEST(ID3TimestampFrameTest, TextKeepsItsPrecisionUntilSet) {
  for (const char* text : {"2004", "2004-05", "2004-05-06T07:08:09", "2004-13-01"}) {
    Bytes frame = Frame24("TDRC", B("\0") + B(std::string_view(text)));
    TaggedFile file(Tag(4, 0, frame, 50) + Audio());
    file.Open();
    file.controller.Frames().AddFrame(fiAlbum);
    dynamic_cast<ID3TextFrame*>(file.controller.Frames().FrameOfID(fiAlbum))->SetText("x");
    file.controller.SaveTag();
    EXPECT_EQ(FirstFrameBytes(file.FileBytes()), frame) << text;
  }
  ID3TimestampFrame frame(nullptr, fiRecordingTime);
  frame.SetTextString(ID3TextString(std::string("2004")));
  EXPECT_EQ(frame.Value(), (ID3DateTime{2004, 1, 1}));
  EXPECT_EQ(frame.Precision(), 1);
  // The same date as before, but setting it through SetValue replaces the short text "2004" with
  // the full date and raises the precision from 1 to 3.
  frame.SetValue({2004, 1, 1});
  EXPECT_EQ(frame.GetTextString().Ansi(), "2004-01-01");
  EXPECT_EQ(frame.Precision(), 3);
}

TEST(ID3TimestampFrameTest, ZeroValueIsBlank) {
  ID3TimestampFrame frame(nullptr, fiReleaseTime);
  EXPECT_TRUE(frame.IsBlank());
  frame.SetValue({1999, 12, 31, 23, 59, 59});
  EXPECT_FALSE(frame.IsBlank());
  EXPECT_TRUE(frame.ValidateFrame(fcaReport));
}

// The date turns into DDMM, so 6 May is 0605, and the time into HHMM, which drops the 9 seconds.
// With the year alone no date or time frame is made, and an original release time of 1990-01 keeps
// just its year.
TEST(ID3TimestampFrameTest, RecordingTimeBecomesYearDateAndTimeAsFarAsItGoes) {
  TaggedFile full(Tag(4, 0, Frame24("TDRC", Latin1Body("2004-05-06T07:08:09")), 50) + Audio());
  full.Open();
  full.controller.ConvertToVersion(ive2_3);
  ASSERT_NE(full.First<ID3NumberFrame>(fiYear), nullptr);
  EXPECT_EQ(full.First<ID3NumberFrame>(fiYear)->Value(), 2004u);
  EXPECT_EQ(full.First<ID3TextFrame>(fiDate)->Text(), "0605");
  EXPECT_EQ(full.First<ID3TextFrame>(fiTime)->Text(), "0708");
  EXPECT_FALSE(full.controller.Frames().HasFrameOf(fiRecordingTime));

  TaggedFile year(
      Tag(4, 0, Frame24("TDRC", Latin1Body("2004")) + Frame24("TDOR", Latin1Body("1990-01")), 50) +
      Audio());
  year.Open();
  year.controller.ConvertToVersion(ive2_3);
  EXPECT_EQ(year.First<ID3NumberFrame>(fiYear)->Value(), 2004u);
  EXPECT_FALSE(year.controller.Frames().HasFrameOf(fiDate));
  EXPECT_FALSE(year.controller.Frames().HasFrameOf(fiTime));
  EXPECT_EQ(year.First<ID3NumberFrame>(fiOrigYear)->Value(), 1990u);
}

// TYER does not belong in ID3v2.4 but is read there all the same. On conversion its 1999 wins over
// the 2004 of the timestamp.
TEST(ID3TimestampFrameTest, ExistingYearFramesAreNotOverwritten) {
  TaggedFile file(
      Tag(4, 0, Frame24("TDRC", Latin1Body("2004")) + Frame24("TYER", Latin1Body("1999")), 50) +
      Audio());
  file.Open();
  file.controller.ConvertToVersion(ive2_3);
  EXPECT_EQ(file.First<ID3NumberFrame>(fiYear)->Value(), 1999u);
}

}  // namespace
}  // namespace tagvale::id3
