/*
 * Feeds hand-made bytes to the extended header's reader and compares its writer's output byte by
 * byte, for the 2.3 and 2.4 layouts. One header object serves both versions: the version passed to
 * ReadFrom, WriteTo or SizeFor picks the layout, and flags that a layout cannot hold are left out.
 * The headers have no controller, so the CRC flag has to be set through SetFlagsUnchecked.
 */
#include "id3/id3_extended_header.h"

#include <gtest/gtest.h>

#include "id3/id3_error.h"
#include "id3/id3_stream.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using testing::B;
using testing::Bytes;
using testing::StreamOf;

TEST(ID3ExtendedHeaderTest, ReadsVersion23WithCrc) {
  // The 2.3 size does not count its own four bytes: 10 covers two flag bytes, four of padding size
  // and four of CRC, so reading ends at 14, before TIT2.
  ID3Stream stream = StreamOf(B("\0\0\0\x0A\x80\0\0\0\x01\0\x12\x34\x56\x78TIT2"));
  ID3ExtendedHeader header(nullptr);
  header.ReadFrom(stream, ive2_3);
  EXPECT_EQ(header.Flags(), ID3HeaderExtendedFlags{hefCRCDataPresent});
  EXPECT_EQ(header.SizeOfPadding(), 0x100u);
  EXPECT_EQ(header.TotalFrameCRC(), 0x12345678u);
  EXPECT_EQ(stream.Position(), 14);
}

TEST(ID3ExtendedHeaderTest, ReadsVersion24WithEveryFlag) {
  // size 15: count 1, flags 0x70, update (len 0), CRC (len 5 + 5 bytes), restrictions (len 1 + 1).
  ID3Stream stream = StreamOf(B("\0\0\0\x0F\x01\x70\x00\x05\x0F\x7F\x7F\x7F\x7F\x01\xB5TIT2"));
  ID3ExtendedHeader header(nullptr);
  header.ReadFrom(stream, ive2_4);
  EXPECT_EQ(header.Flags(),
            (ID3HeaderExtendedFlags{hefTagIsAnUpdate, hefCRCDataPresent, hefTagRestrictions}));
  // The five CRC bytes carry seven bits each: 0F, then four times 7F, gives 4 + 28 one bits.
  EXPECT_EQ(header.TotalFrameCRC(), 0xFFFFFFFFu);
  // 0xB5 = 10 1 10 1 01
  EXPECT_EQ(header.TagSizeRestriction(), 2);
  EXPECT_EQ(header.TextEncodingRestriction(), 1);
  EXPECT_EQ(header.TextFieldSizeRestriction(), 2);
  EXPECT_EQ(header.ImageEncodingRestriction(), 1);
  EXPECT_EQ(header.ImageSizeRestriction(), 1);
  // The 2.4 size counts its own four bytes, so 15 is also the end position.
  EXPECT_EQ(stream.Position(), 15);
}

TEST(ID3ExtendedHeaderTest, Version24SizeBelowSixConsumesOnlyTheSize) {
  ID3Stream stream = StreamOf(B("\0\0\0\x05TIT2"));
  ID3ExtendedHeader header(nullptr);
  header.ReadFrom(stream, ive2_4);
  EXPECT_EQ(stream.Position(), 4);
  EXPECT_TRUE(header.Flags().Empty());
}

TEST(ID3ExtendedHeaderTest, DeclaredSizeBeyondTheTagRaises) {
  // Declares 0x1000 bytes where only two follow.
  ID3Stream stream = StreamOf(B("\0\0\x10\0\0\0"));
  ID3ExtendedHeader header(nullptr);
  EXPECT_THROW(header.ReadFrom(stream, ive2_3), ID3Error);
}

TEST(ID3ExtendedHeaderTest, WritesBothLayouts) {
  ID3ExtendedHeader header(nullptr);
  header.SetFlagsUnchecked({hefCRCDataPresent, hefTagIsAnUpdate, hefTagRestrictions});
  header.SetSizeOfPadding(0x200);
  header.SetTotalFrameCRC(0xCAFEBABE);
  header.SetTagSizeRestriction(3);
  header.SetImageSizeRestriction(2);
  ID3Stream v23;
  header.WriteTo(v23, ive2_3);
  EXPECT_EQ(v23.Bytes(), B("\0\0\0\x0A\x80\0\0\0\x02\0\xCA\xFE\xBA\xBE"));
  EXPECT_EQ(header.SizeFor(ive2_3), 14u);
  ID3Stream v24;
  header.WriteTo(v24, ive2_4);
  // 0xCAFEBABE in seven-bit groups is 0C 57 7A 75 3E; 0xC2 is 11 0 00 0 10, tag size 3 and image
  // size 2.
  EXPECT_EQ(v24.Bytes(), B("\0\0\0\x0F\x01\x70\x00\x05\x0C\x57\x7A\x75\x3E\x01\xC2"));
  EXPECT_EQ(header.SizeFor(ive2_4), 15u);
  ID3Stream v22;
  header.WriteTo(v22, ive2_2);
  EXPECT_EQ(v22.Size(), 0);
  EXPECT_EQ(header.SizeFor(ive2_2), 0u);
}

TEST(ID3ExtendedHeaderTest, WrittenHeadersReadBack) {
  ID3ExtendedHeader header(nullptr);
  header.SetFlagsUnchecked({hefCRCDataPresent, hefTagRestrictions});
  header.SetTotalFrameCRC(0x89ABCDEF);
  header.SetTextEncodingRestriction(1);
  for (ID3Version version : {ive2_3, ive2_4}) {
    ID3Stream stream;
    header.WriteTo(stream, version);
    stream.Seek(0);
    ID3ExtendedHeader read(nullptr);
    read.ReadFrom(stream, version);
    EXPECT_EQ(read.TotalFrameCRC(), 0x89ABCDEFu);
    // An end position equal to the size shows that reader and writer agree on the length.
    EXPECT_EQ(stream.Position(), stream.Size());
  }
}

TEST(ID3ExtendedHeaderTest, CrcFlagCannotBeAddedAndConversionDropsFlags) {
  ID3ExtendedHeader header(nullptr);
  try {
    header.SetFlags({hefCRCDataPresent});
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(), "Controller does not support CRC");
  }
  header.SetFlags({hefTagIsAnUpdate, hefTagRestrictions});
  // All three flags are set so that the conversions show what each version keeps: 2.3 only the CRC
  // flag, 2.2 none.
  header.SetFlagsUnchecked({hefTagIsAnUpdate, hefTagRestrictions, hefCRCDataPresent});
  header.ConvertToVersion(ive2_3);
  EXPECT_EQ(header.Flags(), ID3HeaderExtendedFlags{hefCRCDataPresent});
  header.ConvertToVersion(ive2_2);
  EXPECT_TRUE(header.Flags().Empty());
  EXPECT_THROW(header.ConvertToVersion(iveLowerThan2_2), ID3Error);
}

}  // namespace
}  // namespace tagvale::id3
