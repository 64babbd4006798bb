#include "id3/frames/id3_text_frame_rules.h"

#include <gtest/gtest.h>

#include "id3/frames/id3_custom_text_frame.h"
#include "id3/id3_frame_registry.h"

namespace tagvale::id3 {
namespace {

bool IsTextKind(ID3FrameClassKind kind) {
  return kind == ID3FrameClassKind::TextFrame || kind == ID3FrameClassKind::NumberFrame ||
         kind == ID3FrameClassKind::SimpleListFrame || kind == ID3FrameClassKind::TimestampFrame;
}

TEST(ID3TextFrameRulesTest, EveryTextFrameIdentifierHasARowAndNoOtherDoes) {
  int rows = 0;
  for (int i = 0; i < kFrameIDCount; ++i) {
    auto id = static_cast<ID3FrameID>(i);
    bool text = IsTextKind(FrameClassKindOf(id));
    EXPECT_EQ(HasTextFrameRule(id), text) << FrameIDToText(id, 4);
    if (text) {
      ++rows;
      EXPECT_TRUE(FrameClassFor(id).InheritsFrom(ID3CustomTextFrame::Class()));
    }
  }
  EXPECT_EQ(rows, 49);
}

TEST(ID3TextFrameRulesTest, VersionsOfTheStandards) {
  EXPECT_FALSE(TextFrameAllowedIn(fiFileOwner, ive2_2));
  EXPECT_TRUE(TextFrameAllowedIn(fiFileOwner, ive2_3));
  EXPECT_TRUE(TextFrameAllowedIn(fiFileOwner, ive2_4));
  // ID3v2.2 has the encoder settings as TSS.
  for (ID3Version version : {ive2_2, ive2_3, ive2_4}) {
    EXPECT_TRUE(TextFrameAllowedIn(fiEncoderSettings, version));
  }
  for (ID3FrameID id : {fiDate, fiTime, fiOrigYear, fiRecordingDates, fiSize, fiYear}) {
    EXPECT_TRUE(TextFrameAllowedIn(id, ive2_2));
    EXPECT_TRUE(TextFrameAllowedIn(id, ive2_3));
    EXPECT_FALSE(TextFrameAllowedIn(id, ive2_4));
  }
  for (ID3FrameID id : {fiEncodingTime, fiOrigReleaseTime, fiRecordingTime, fiReleaseTime,
                        fiTaggingTime, fiMood, fiProducedNotice, fiAlbumSortOrder,
                        fiPerformerSortOrder, fiTitleSortOrder, fiSetSubTitle}) {
    EXPECT_FALSE(TextFrameAllowedIn(id, ive2_2));
    EXPECT_FALSE(TextFrameAllowedIn(id, ive2_3));
    EXPECT_TRUE(TextFrameAllowedIn(id, ive2_4));
  }
  EXPECT_TRUE(TextFrameAllowedIn(fiTitle, ive2_2));
  EXPECT_FALSE(TextFrameAllowedIn(fiTitle, iveHigherThan2_4));
}

TEST(ID3TextFrameRulesTest, ParseInteger) {
  EXPECT_EQ(ParseInteger("42"), 42);
  EXPECT_EQ(ParseInteger(" -7"), -7);
  EXPECT_EQ(ParseInteger("+3"), 3);
  EXPECT_EQ(ParseInteger(""), std::nullopt);
  EXPECT_EQ(ParseInteger("1.5"), std::nullopt);
  EXPECT_EQ(ParseInteger("12 "), std::nullopt);
  EXPECT_EQ(ParseInteger("99999999999999999999"), std::nullopt);
}

}  // namespace
}  // namespace tagvale::id3
