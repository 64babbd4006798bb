/*
 * Checks the table that links frame identifiers to their three- and four-character texts and to
 * the kind of class that holds them. FrameIDFromText sorts a text into a known, unknown, padding
 * or error result, and FrameIDToText goes the other way for a given length. The round trip over
 * the ordinals ties the two together.
 */
#include "id3/id3_frame_ids.h"

#include <gtest/gtest.h>

#include "id3/id3_error.h"

namespace tagvale::id3 {
namespace {

using namespace std::string_view_literals;

TEST(FrameIDFromTextTest, ClassifiesIDTexts) {
  struct Case {
    std::string_view text;
    ID3FrameID expected;
  };
  // A well-formed text that is not in the table is unknown, while a wrong length or character is
  // an error; three or four zero bytes are padding, five are not. The sv suffix keeps zero bytes
  // in the text: without it "TAL\0" would end at the zero and be found as TAL, the album.
  const Case cases[] = {
      {"TALB", fiAlbum},
      {"TT2", fiTitle},
      {"TIT2", fiTitle},
      {"TSS", fiEncoderSettings},  // ID3v2.2's TSS: software, hardware and settings of encoding
      {"TSST", fiSetSubTitle},
      {"TSSE", fiEncoderSettings},
      {"CRM", fiMetaCrypto},
      {"W000", fiUnknownFrame},
      {"XYZW", fiUnknownFrame},
      {"XYZ", fiUnknownFrame},
      {"ASP", fiUnknownFrame},  // ASPI has no ID3v2.2 form
      {"TAL\0"sv, fiErrorFrame},
      {"talb", fiErrorFrame},
      {"TAL ", fiErrorFrame},
      {"T-LB", fiErrorFrame},
      {"TA", fiErrorFrame},
      {"TALBX", fiErrorFrame},
      {"\xC4LB\x01", fiErrorFrame},
      {"", fiPaddingFrame},
      {"\0\0\0"sv, fiPaddingFrame},
      {"\0\0\0\0"sv, fiPaddingFrame},
      {"\0\0\0\0\0"sv, fiErrorFrame},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameIDFromText(c.text), c.expected) << '"' << c.text << '"';
  }
}

// Every identifier that has an ID in a version is found again from that ID,
// so no row of the table is unreachable or answers for another ordinal.
TEST(FrameIDTableTest, EveryIDLeadsBackToItsOrdinal) {
  int threeCharacterIDs = 0;
  int fourCharacterIDs = 0;
  for (int ordinal = 0; ordinal < kFrameIDCount; ++ordinal) {
    const auto id = static_cast<ID3FrameID>(ordinal);
    for (int length : {3, 4}) {
      const std::string text = FrameIDToText(id, length);
      // An identifier without a form of this length gives an empty text and is passed over.
      if (text.empty()) continue;
      EXPECT_EQ(text.size(), static_cast<std::size_t>(length));
      EXPECT_EQ(FrameIDFromText(text), id) << text;
      ++(length == 3 ? threeCharacterIDs : fourCharacterIDs);
    }
  }
  // The loop skips empty forms silently, so a row that lost its text would show up in these totals
  // alone.
  EXPECT_EQ(threeCharacterIDs, 68);
  EXPECT_EQ(fourCharacterIDs, 92);
}

TEST(FrameIDTableTest, KnownRows) {
  struct Case {
    ID3FrameID id;
    int ordinal;
    std::string id2_2;
    // Holds the four-character text, also for frames such as TDRC that belong to version 2.4.
    std::string id2_3;
    ID3FrameClassKind kind;
  };
  using K = ID3FrameClassKind;
  const Case cases[] = {
      {fiErrorFrame, 0, "", "", K::SkipFrame},
      {fiUnknownFrame, 2, "", "", K::SkipFrame},
      {fiPicture, 4, "PIC", "APIC", K::PictureFrame},
      {fiAudioSeekPoint, 5, "", "ASPI", K::SkipFrame},
      {fiAlbum, 31, "TAL", "TALB", K::TextFrame},
      {fiRecordingTime, 40, "", "TDRC", K::TimestampFrame},
      {fiTitle, 49, "TT2", "TIT2", K::TextFrame},
      {fiLeadArtist, 63, "TP1", "TPE1", K::SimpleListFrame},
      {fiTrackNum, 70, "TRK", "TRCK", K::TextFrame},
      {fiUserText, 81, "TXX", "TXXX", K::UserFrame},
      {fiWWWUser, 94, "WXX", "WXXX", K::URLUserFrame},
      {fiMetaCompression, 96, "CDM", "", K::SkipFrame},
  };
  for (const Case& c : cases) {
    // The enum value is the row's index in the table, so a row put in without its enumerator
    // shifts those after it and fails here.
    EXPECT_EQ(static_cast<int>(c.id), c.ordinal);
    EXPECT_EQ(FrameIDToText(c.id, 3), c.id2_2) << c.ordinal;
    EXPECT_EQ(FrameIDToText(c.id, 4), c.id2_3) << c.ordinal;
    EXPECT_EQ(FrameClassKindOf(c.id), c.kind) << c.ordinal;
  }
}

TEST(FrameIDToTextTest, RefusesOtherLengths) {
  for (int length : {0, 2, 5}) {
    try {
      FrameIDToText(fiAlbum, length);
      // Reached if nothing was thrown; it records the failure and lets the other lengths run.
      ADD_FAILURE() << "no exception for length " << length;
    } catch (const ID3Error& error) {
      EXPECT_STREQ(error.what(), "Frame ID size can only be 3 or 4");
    }
  }
}

}  // namespace
}  // namespace tagvale::id3
