/*
 * Checks how number frames turn text into a value and back, when the original text is preserved,
 * and what validation and version changes do to years. Most tests read a small ID3v2.3 tag through
 * a TaggedFile, act on its frames and compare either the frame text or the saved bytes. Text that
 * is not a plain number gives the value 0 but stays with the frame until a value is set.
 */
#include "id3/frames/id3_number_frame.h"

#include <gtest/gtest.h>

#include "../id3_test_tags.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/id3_error.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

TEST(ID3NumberFrameTest, ReadsAndFormatsNumbers) {
  TaggedFile file(
      Tag(3, 0, Frame23("TYER", Latin1Body("0999")) + Frame23("TBPM", Latin1Body("120")), 50) +
      Audio());
  file.Open();
  auto* year = file.FrameAt<ID3NumberFrame>(0);
  auto* bpm = file.FrameAt<ID3NumberFrame>(1);
  EXPECT_EQ(year->Value(), 999u);
  EXPECT_EQ(year->GetTextString().Ansi(), "0999");
  // "0999" is fully described by the value 999, because years are formatted with four digits, so
  // no original text has to be kept.
  EXPECT_FALSE(year->HasKeptText());
  EXPECT_EQ(bpm->Value(), 120u);
  bpm->SetValue(7);
  year->SetValue(42);
  // Only the year is padded: 7 beats give "7", while the year 42 gives "0042".
  EXPECT_EQ(bpm->GetTextString().Ansi(), "7");
  EXPECT_EQ(year->GetTextString().Ansi(), "0042");
}

TEST(ID3NumberFrameTest, TextThatIsNoPlainNumberIsKeptUntilSet) {
  Bytes frames = Frame23("TBPM", Latin1Body("120.5")) + Frame23("TYER", B("\0unknown"));
  TaggedFile file(Tag(3, 0, frames, 50) + Audio());
  file.Open();
  auto* bpm = file.FrameAt<ID3NumberFrame>(0);
  auto* year = file.FrameAt<ID3NumberFrame>(1);
  // "120.5" is not cut to 120: text that is not entirely a plain number counts as 0.
  EXPECT_EQ(bpm->Value(), 0u);
  EXPECT_EQ(year->Value(), 0u);
  // Kept text makes a frame count as filled even though its value is 0, otherwise purging blank
  // frames would lose it.
  EXPECT_FALSE(bpm->IsBlank());
  EXPECT_FALSE(year->IsBlank());
  file.controller.Frames().AddFrame(fiAlbum);
  file.controller.SaveTag();
  // The added album frame causes the tag to be written anew. Both frames must follow the ten-byte
  // tag header byte for byte.
  EXPECT_EQ(Slice(file.FileBytes(), 10, frames.size()), frames);
  // Setting 0 replaces the kept "120.5" even though Value() already returned 0.
  bpm->SetValue(0);
  EXPECT_EQ(bpm->GetTextString().Ansi(), "0");
}

TEST(ID3NumberFrameTest, YearChecksAndBlankYears) {
  ID3NumberFrame year(nullptr, fiYear);
  year.SetValue(10000);
  // 10000 does not fit four digits. Reporting and raising must leave the value alone, since the
  // correction that follows still needs the bad year; it then sets the year to 0, which makes the
  // frame blank.
  EXPECT_FALSE(year.ValidateFrame(fcaReport));
  EXPECT_THROW(year.ValidateFrame(fcaRaise), ID3Error);
  EXPECT_TRUE(year.ValidateFrame(fcaCorrect));
  EXPECT_EQ(year.Value(), 0u);
  EXPECT_TRUE(year.IsBlank());
  ID3NumberFrame length(nullptr, fiSongLen);
  length.SetValue(100000);
  EXPECT_TRUE(length.ValidateFrame(fcaReport));
  length.SetValue(0);
  // Zero is a real value for a song length, whereas a year of 0 is blank.
  EXPECT_FALSE(length.IsBlank());
}

TEST(ID3NumberFrameTest, YearOfZeroIsPurged) {
  TaggedFile file(Tag(3, 0, Frame23("TYER", Latin1Body("0")) + Frame23("TIT2", B("\0T")), 50) +
                  Audio());
  file.Open();
  // "0" is a plain number, so no text is kept and the year is blank, unlike the year "unknown"
  // above.
  file.controller.Frames().PurgeEmptyFrames();
  EXPECT_FALSE(file.controller.Frames().HasFrameOf(fiYear));
}

TEST(ID3NumberFrameTest, ByteOrderMarkInALatin1YearIsKept) {
  // A TYER of encoding 0 holding FE FF, as found in real files.
  Bytes frame = Frame23("TYER", B("\0\xFE\xFF"));
  TaggedFile file(Tag(3, 0, frame + Frame23("TIT2", B("\0T")), 50) + Audio());
  file.Open();
  EXPECT_EQ(file.FrameAt<ID3NumberFrame>(0)->Value(), 0u);
  file.controller.Frames().AddFrame(fiAlbum);
  file.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), frame);
}

TEST(ID3NumberFrameTest, YearsBecomeTimestampsOfVersion24) {
  TaggedFile file(
      Tag(3, 0, Frame23("TYER", Latin1Body("2004")) + Frame23("TORY", Latin1Body("1999")), 50) +
      Audio());
  file.Open();
  file.controller.ConvertToVersion(ive2_4);
  auto* recording = file.First<ID3TimestampFrame>(fiRecordingTime);
  auto* original = file.First<ID3TimestampFrame>(fiOrigReleaseTime);
  ASSERT_NE(recording, nullptr);
  ASSERT_NE(original, nullptr);
  // A year alone stays a year.
  EXPECT_EQ(recording->GetTextString().Ansi(), "2004");
  // Value() fills in January 1 for the missing month and day, while the text remains "2004".
  EXPECT_EQ(recording->Value(), (ID3DateTime{2004, 1, 1}));
  EXPECT_EQ(original->GetTextString().Ansi(), "1999");
  // The timestamps replace TYER and TORY and do not stand beside them.
  EXPECT_EQ(file.controller.Frames().Count(), 2);
}

}  // namespace
}  // namespace tagvale::id3
