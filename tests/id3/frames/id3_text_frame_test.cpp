/*
 * Follows text frames from stored bytes to text and back: encodings and encoding policies, several
 * values in one frame, the checks of dates, times and part numbers, and the merging of year, date
 * and time into one ID3v2.4 timestamp. Most tests write a handmade tag to a file, open it through
 * the controller, change something, save, and compare the stored bytes. The checks run on frames
 * that have no controller at all.
 */
#include "id3/frames/id3_text_frame.h"

#include <gtest/gtest.h>

#include "../id3_test_tags.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/id3_error.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Opens a tag of `major` holding one frame with `body` and saves it again
// after a change elsewhere (a TALB frame); the frame's bytes as written.
struct RoundTrip {
  Bytes written;
  std::string text;
  std::u16string textW;
};

// Uses the same policy for reading and writing. The result stays empty when the first frame is not
// an ID3TextFrame.
RoundTrip SaveAgain(std::uint8_t major, const std::string& id, const Bytes& body,
                    EncodingPolicy policy = epAuto) {
  Bytes frame = major == 2 ? Frame22(id, body) : major == 3 ? Frame23(id, body) : Frame24(id, body);
  TaggedFile file(Tag(major, 0, frame, 200) + Audio());
  file.controller.SetReadEncodingPolicy(policy);
  file.controller.SetWriteEncodingPolicy(policy);
  file.Open();
  RoundTrip result;
  auto* text = file.FrameAt<ID3TextFrame>(0);
  // ASSERT cannot be used in a function that returns a value, hence the EXPECT followed by an
  // early return.
  EXPECT_NE(text, nullptr);
  if (text == nullptr) return result;
  result.text = text->Text();
  result.textW = text->TextW();
  // Without a change the save would leave the file alone and the test would merely see its own
  // input again. The album is added behind the frame under test, so FirstFrameBytes still finds
  // that one.
  auto* album = dynamic_cast<ID3TextFrame*>(file.controller.Frames().AddFrame(fiAlbum));
  album->SetText("x");
  file.controller.SaveTag();
  result.written = FirstFrameBytes(file.FileBytes());
  return result;
}

// The four bodies hold the same word under encoding bytes 0 to 3. The accented letter is E9 in
// Latin-1, E9 00 or 00 E9 in the two UTF-16 forms and C3 A9 in UTF-8, and the automatic policy
// must keep whichever form was read.
TEST(ID3TextFrameTest, EveryEncodingReadsAndIsWrittenBackAsItWas) {
  const Bytes bodies[] = {
      B("\0Caf\xE9"),
      B("\x01\xFF\xFE"
        "C\0a\0f\0\xE9\0"),
      B("\x02\0C\0a\0f\0\xE9"),
      B("\x03"
        "Caf\xC3\xA9"),
  };
  for (const Bytes& body : bodies) {
    RoundTrip trip = SaveAgain(4, "TIT2", body);
    EXPECT_EQ(trip.text, "Caf\xC3\xA9");
    EXPECT_EQ(trip.textW, u"Caf\u00E9");
    EXPECT_EQ(trip.written, Frame24("TIT2", body));
  }
}

TEST(ID3TextFrameTest, BigEndianMarkAndMissingMark) {
  EXPECT_EQ(SaveAgain(3, "TIT2", B("\x01\xFE\xFF\0H\0i")).textW, u"Hi");
  // Encoding 1 requires a byte order mark. Without one the text reads as empty; the bytes are not
  // interpreted in a guessed order.
  EXPECT_EQ(SaveAgain(3, "TIT2", B("\x01H\0i\0")).textW, u"");
}

// With the Latin-1 policy the body shrinks from 11 bytes of UTF-16 to 5, while Text still gives
// UTF-8 and TextW UTF-16.
TEST(ID3TextFrameTest, Latin1PolicyReadsUtf16AsLatin1AndWritesIt) {
  RoundTrip trip = SaveAgain(3, "TIT2",
                             B("\x01\xFF\xFE"
                               "C\0a\0f\0\xE9\0"),
                             epISO_8859_1);
  EXPECT_EQ(trip.text, "Caf\xC3\xA9");
  EXPECT_EQ(trip.textW, u"Caf\u00E9");
  EXPECT_EQ(trip.written, Frame23("TIT2", B("\0Caf\xE9")));
}

// The policy yields when Latin-1 cannot hold the text. ID3v2.2 and ID3v2.3 fall back to UTF-16
// with a mark, and ID3v2.4 to UTF-8, where U+65E5 becomes E6 97 A5.
TEST(ID3TextFrameTest, TextBeyondLatin1IsNotLost) {
  // U+65E5 U+672C under the Latin-1 policy.
  RoundTrip v23 = SaveAgain(3, "TIT2", B("\x01\xFF\xFE\xE5\x65\x2C\x67"), epISO_8859_1);
  EXPECT_EQ(v23.written, Frame23("TIT2", B("\x01\xFF\xFE\xE5\x65\x2C\x67")));
  RoundTrip v22 = SaveAgain(2, "TT2", B("\x01\xFF\xFE\xE5\x65\x2C\x67"), epISO_8859_1);
  EXPECT_EQ(v22.written, Frame22("TT2", B("\x01\xFF\xFE\xE5\x65\x2C\x67")));
  RoundTrip v24 = SaveAgain(4, "TIT2", B("\x01\xFF\xFE\xE5\x65\x2C\x67"), epISO_8859_1);
  EXPECT_EQ(v24.written, Frame24("TIT2", B("\x03\xE6\x97\xA5\xE6\x9C\xAC")));
}

// The stored units D83C DFB5 form one surrogate pair: 0x10000 + (0x3C << 10) + 0x3B5 = U+1F3B5,
// which takes four bytes in UTF-8. Converting each half by itself would give two invalid
// sequences.
TEST(ID3TextFrameTest, Utf8BeyondTheBasicPlane) {
  RoundTrip trip = SaveAgain(4, "TIT2", B("\x01\xFF\xFE\x3C\xD8\xB5\xDF"));
  EXPECT_EQ(trip.text, "\xF0\x9F\x8E\xB5");
  TaggedFile file(Tag(4, 0, {}, 50) + Audio());
  file.Open();
  auto* title = dynamic_cast<ID3TextFrame*>(file.controller.Frames().AddFrame(fiTitle));
  title->SetText("\xF0\x9F\x8E\xB5");
  file.controller.SaveTag();
  // Skips the 10-byte tag header; the frame is a 10-byte header plus the encoding byte and four
  // bytes of UTF-8.
  EXPECT_EQ(Slice(file.FileBytes(), 10, 15), Frame24("TIT2", B("\x03\xF0\x9F\x8E\xB5")));
}

// A zero separates the values within one frame. A zero after the last value is a terminator and is
// not written back, as the ID3v2.2 case shows.
TEST(ID3TextFrameTest, FurtherValuesAreKeptInEveryVersion) {
  EXPECT_EQ(SaveAgain(3, "TIT2", B("\0A\0B")).written, Frame23("TIT2", B("\0A\0B")));
  EXPECT_EQ(SaveAgain(2, "TT2", B("\0A\0B\0")).written, Frame22("TT2", B("\0A\0B")));
  // In UTF-16 the separator is two zero bytes, and the second value carries its own byte order
  // mark, which must survive too.
  Bytes wide =
      B("\x01\xFF\xFE"
        "A\0\0\0\xFF\xFE"
        "B\0");
  EXPECT_EQ(SaveAgain(4, "TIT2", wide).written, Frame24("TIT2", wide));
}

TEST(ID3TextFrameTest, SettingTheTextReplacesEveryValue) {
  TaggedFile file(Tag(3, 0, Frame23("TIT2", B("\0A\0B")), 50) + Audio());
  file.Open();
  auto* title = file.FrameAt<ID3TextFrame>(0);
  // FurtherValues leaves out the first value, so "A" and "B" give a size of 1.
  ASSERT_EQ(title->FurtherValues().size(), 1u);
  EXPECT_EQ(title->FurtherValues()[0].Ansi(), "B");
  title->SetText("C");
  file.controller.SaveTag();
  EXPECT_EQ(Slice(file.FileBytes(), 10, 12), Frame23("TIT2", B("\0C")));
}

// The setters compare before they mark the tag as modified; otherwise assigning an equal text
// would cause needless writes.
TEST(ID3TextFrameTest, SameTextChangesNothing) {
  TaggedFile file(Tag(3, 0, Frame23("TIT2", B("\0A")), 50) + Audio());
  file.Open();
  file.FrameAt<ID3TextFrame>(0)->SetText("A");
  EXPECT_FALSE(file.controller.Modified());
  file.FrameAt<ID3TextFrame>(0)->SetTextW(u"B");
  EXPECT_TRUE(file.controller.Modified());
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(0)->Text(), "B");
}

// The text must come through fcaReport untouched and have become the corrected one after
// fcaCorrect.
struct CheckCase {
  ID3FrameID id;
  std::string text;
  bool valid;
  std::string corrected;
};

// An invalid date becomes 0101, an invalid time 0000, and an invalid track or part number an empty
// text, which itself counts as valid. In "3212" the day is 32, in "0013" it is 0, and "311" is one
// digit short. A frame without a check, such as the title, accepts any text.
TEST(ID3TextFrameTest, ChecksOfDateTimeAndPartInSet) {
  const CheckCase cases[] = {
      {fiDate, "3112", true, "3112"},
      {fiDate, "3212", false, "0101"},
      {fiDate, "0013", false, "0101"},
      {fiDate, "311", false, "0101"},
      {fiTime, "2359", true, "2359"},
      {fiTime, "2400", false, "0000"},
      {fiTime, "12x0", false, "0000"},
      {fiTrackNum, "5/12", true, "5/12"},
      {fiTrackNum, "5", true, "5"},
      {fiTrackNum, "", true, ""},
      {fiTrackNum, "/5", false, ""},
      {fiTrackNum, "A", false, ""},
      {fiPartInSet, "1/x", false, ""},
      {fiPartInSet, "-1", false, ""},
      {fiTitle, "anything", true, "anything"},
  };
  for (const CheckCase& c : cases) {
    ID3TextFrame frame(nullptr, c.id);
    frame.SetText(c.text);
    // Reporting has to come before correcting, because fcaCorrect replaces the text this line
    // judges.
    EXPECT_EQ(frame.ValidateFrame(fcaReport), c.valid) << c.text;
    EXPECT_EQ(frame.Text(), c.text);
    // Correcting returns true even when the text had to be replaced.
    EXPECT_TRUE(frame.ValidateFrame(fcaCorrect));
    EXPECT_EQ(frame.Text(), c.corrected) << c.text;
    // Widening char by char works here because the corrected texts are plain ASCII.
    EXPECT_EQ(frame.TextW(), std::u16string(c.corrected.begin(), c.corrected.end()));
  }
}

// With no owner to name a version, the messages still use the four-character identifiers. The
// track number shares the wording of the 'part in set' check.
TEST(ID3TextFrameTest, CheckMessages) {
  ID3TextFrame date(nullptr, fiDate);
  date.SetText("3212");
  EXPECT_EQ(ErrorOf([&] { date.ValidateFrame(fcaRaise); }),
            "Error in frame TDAT (), '3212' is an invalid date value.\r\nValue must be of format "
            "'DDMM'");
  ID3TextFrame time(nullptr, fiTime);
  time.SetText("9999");
  EXPECT_EQ(ErrorOf([&] { time.ValidateFrame(fcaRaise); }),
            "Error in frame TIME (), '9999' is an invalid time value.\r\nValue must be of format "
            "'HHMM'");
  ID3TextFrame track(nullptr, fiTrackNum);
  track.SetText("x");
  EXPECT_EQ(ErrorOf([&] { track.ValidateFrame(fcaRaise); }),
            "Error in frame TRCK (), 'x' is an invalid 'part in set' value");
}

// Year 2010, date 0304 (day first) and time 1516 merge into 2010-04-03T15:16.
TEST(ID3TextFrameTest, DateAndTimeBecomeTheRecordingTimeOfVersion24) {
  Bytes frames = Frame23("TYER", B("\0"
                                   "2010")) +
                 Frame23("TDAT", B("\0"
                                   "0304")) +
                 Frame23("TIME", B("\0"
                                   "1516"));
  TaggedFile file(Tag(3, 0, frames, 50) + Audio());
  file.Open();
  file.controller.ConvertToVersion(ive2_4);
  auto* recording = file.First<ID3TimestampFrame>(fiRecordingTime);
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(recording->Value(), (ID3DateTime{2010, 4, 3, 15, 16, 0}));
  // What the frames held, to the minute: no second nobody wrote.
  EXPECT_EQ(recording->GetTextString().Ansi(), "2010-04-03T15:16");
  // The three source frames are gone; one timestamp stands in their place.
  EXPECT_EQ(file.controller.Frames().Count(), 1);
}

// The timestamp holds what the frames held: a date or time that is not
// valid, or has no year to go with, adds nothing (not the current year).
TEST(ID3TextFrameTest, RecordingTimeGoesAsFarAsTheFramesHoldAValidDate) {
  struct Case {
    Bytes frames;
    const char* recording;  // nullptr: none
  };
  // A time counts only behind a valid date, and a date only behind a year. Thus 3102, the 31st of
  // February, leaves just 2010, and hour 25 in 2516 leaves 2010-04-03. A year text that is no
  // number is carried over as it stands.
  const Case cases[] = {
      {Frame23("TDAT", B("\0"
                         "0304")) +
           Frame23("TIME", B("\0"
                             "1516")),
       nullptr},
      {Frame23("TYER", B("\0"
                         "2010")) +
           Frame23("TDAT", B("\0"
                             "xx04")),
       "2010"},
      {Frame23("TYER", B("\0"
                         "2010")) +
           Frame23("TDAT", B("\0"
                             "3102")),
       "2010"},
      {Frame23("TYER", B("\0"
                         "2010")) +
           Frame23("TIME", B("\0"
                             "1516")),
       "2010"},
      {Frame23("TYER", B("\0"
                         "2010")) +
           Frame23("TDAT", B("\0"
                             "0304")) +
           Frame23("TIME", B("\0"
                             "2516")),
       "2010-04-03"},
      {Frame23("TYER", B("\0unknown")), "unknown"},
  };
  for (const Case& c : cases) {
    TaggedFile file(Tag(3, 0, c.frames, 50) + Audio());
    file.Open();
    file.controller.ConvertToVersion(ive2_4);
    auto* recording = file.First<ID3TimestampFrame>(fiRecordingTime);
    if (c.recording == nullptr) {
      EXPECT_EQ(recording, nullptr);
      // The date and time frames are removed even when they yield no timestamp.
      EXPECT_EQ(file.controller.Frames().Count(), 0);
      continue;
    }
    ASSERT_NE(recording, nullptr) << c.recording;
    EXPECT_EQ(recording->GetTextString().Ansi(), c.recording);
    EXPECT_EQ(file.controller.Frames().Count(), 1);
  }
}

}  // namespace
}  // namespace tagvale::id3
