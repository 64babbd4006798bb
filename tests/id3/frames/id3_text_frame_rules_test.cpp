/*
 * Checks the tables that say which identifiers are text frames, which class each gets and which
 * ID3v2 versions have it, and the integer parser used for text values. Nothing here needs a file
 * or a controller: the functions are called directly with identifiers and strings.
 */
#include "id3/frames/id3_text_frame_rules.h"

#include <gtest/gtest.h>

#include "id3/frames/id3_custom_text_frame.h"
#include "id3/id3_frame_registry.h"

namespace tagvale::id3 {
namespace {

// The text columns of the identifier table are checked against the classes
// where it is compiled; here the classes themselves.
TEST(ID3TextFrameRulesTest, EveryTextFrameIdentifierHasACustomTextClass) {
  int rows = 0;
  for (int i = 0; i < kFrameIDCount; ++i) {
    auto id = static_cast<ID3FrameID>(i);
    bool text = IsTextFrameKind(FrameClassKindOf(id));
    if (text) {
      ++rows;
      EXPECT_TRUE(FrameClassFor(id).InheritsFrom(ID3CustomTextFrame::Class()));
    }
  }
  // The fixed count keeps the loop from passing when the filter matches nothing. Adding or
  // removing a text identifier means changing it.
  EXPECT_EQ(rows, 49);
}

TEST(ID3TextFrameRulesTest, VersionsOfTheStandards) {
  EXPECT_FALSE(FrameAllowedIn(fiFileOwner, ive2_2));
  EXPECT_TRUE(FrameAllowedIn(fiFileOwner, ive2_3));
  EXPECT_TRUE(FrameAllowedIn(fiFileOwner, ive2_4));
  // ID3v2.2 has the encoder settings as TSS.
  for (ID3Version version : {ive2_2, ive2_3, ive2_4}) {
    EXPECT_TRUE(FrameAllowedIn(fiEncoderSettings, version));
  }
  // These six were dropped in ID3v2.4, where the timestamp frames took over most of their content.
  for (ID3FrameID id : {fiDate, fiTime, fiOrigYear, fiRecordingDates, fiSize, fiYear}) {
    EXPECT_TRUE(FrameAllowedIn(id, ive2_2));
    EXPECT_TRUE(FrameAllowedIn(id, ive2_3));
    EXPECT_FALSE(FrameAllowedIn(id, ive2_4));
  }
  // The reverse group, which exists in ID3v2.4 alone.
  for (ID3FrameID id : {fiEncodingTime, fiOrigReleaseTime, fiRecordingTime, fiReleaseTime,
                        fiTaggingTime, fiMood, fiProducedNotice, fiAlbumSortOrder,
                        fiPerformerSortOrder, fiTitleSortOrder, fiSetSubTitle}) {
    EXPECT_FALSE(FrameAllowedIn(id, ive2_2));
    EXPECT_FALSE(FrameAllowedIn(id, ive2_3));
    EXPECT_TRUE(FrameAllowedIn(id, ive2_4));
  }
  EXPECT_TRUE(FrameAllowedIn(fiTitle, ive2_2));
  // A version above 2.4 is refused even for the title, which the known versions all have.
  EXPECT_FALSE(FrameAllowedIn(fiTitle, iveHigherThan2_4));
}

// A leading blank and a sign are accepted, but a trailing blank is not, and an empty text gives no
// value instead of 0.
TEST(ID3TextFrameRulesTest, ParseInteger) {
  EXPECT_EQ(ParseInteger("42"), 42);
  EXPECT_EQ(ParseInteger(" -7"), -7);
  EXPECT_EQ(ParseInteger("+3"), 3);
  EXPECT_EQ(ParseInteger(""), std::nullopt);
  EXPECT_EQ(ParseInteger("1.5"), std::nullopt);
  EXPECT_EQ(ParseInteger("12 "), std::nullopt);
  // Twenty nines exceed even an unsigned 64-bit integer; overflow must give no value, not a
  // clamped or wrapped one.
  EXPECT_EQ(ParseInteger("99999999999999999999"), std::nullopt);
}

}  // namespace
}  // namespace tagvale::id3
