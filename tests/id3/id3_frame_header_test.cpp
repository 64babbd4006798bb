/*
 * Checks how frame headers are read from and written to a byte stream in ID3v2.2, 2.3 and 2.4. The
 * two directions are not mirror images: ReadFrameHeader starts just after the identifier, while
 * WriteFrameHeader puts the identifier out first. Flags decide which extra fields follow the
 * header. The stored size counts those fields, and DataSize is what remains for the body.
 */
#include "id3/id3_frame_header.h"

#include <gtest/gtest.h>

#include <string>

#include "id3/id3_stream.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using testing::B;
using testing::Bytes;
using testing::StreamOf;
using testing::operator+;

TEST(ID3FrameHeaderTest, SizesAndLengthsPerVersion) {
  // Version 2.2 has 3 identifier bytes and 3 size bytes, 6 in total; version 2.4 has 4 + 4 and 2
  // flag bytes, which makes 10.
  EXPECT_EQ(FrameIDLength(ive2_2), 3);
  EXPECT_EQ(FrameIDLength(ive2_3), 4);
  EXPECT_EQ(FrameHeaderSize(ive2_2), 6);
  EXPECT_EQ(FrameHeaderSize(ive2_4), 10);
}

TEST(ID3FrameHeaderTest, ReadsVersion22) {
  ID3Stream stream = StreamOf(B("\x01\x02\x03"));
  ID3FrameHeader header;
  ASSERT_TRUE(ReadFrameHeader(stream, ive2_2, header));
  EXPECT_EQ(header.DataSize, 0x010203u);
  EXPECT_TRUE(header.Flags.Empty());
}

// The extra fields are 00 00 10 00 (decompressed size), 81 (encryption) and 42 (group), in that
// order. The literal is split after \x42 because a hex escape would take the b of "body" as
// another digit.
TEST(ID3FrameHeaderTest, ReadsVersion23FlagsAndExtraFields) {
  // size 12 = 4 decompressed size + 1 encryption + 1 group + 6 body
  ID3Stream stream =
      StreamOf(B("\0\0\0\x0C\xE0\xE0\0\0\x10\0\x81\x42"
                 "body..."));
  ID3FrameHeader header;
  ASSERT_TRUE(ReadFrameHeader(stream, ive2_3, header));
  EXPECT_EQ(header.Flags,
            (ID3FrameHeaderFlags{fhfOnTagAlterDiscardFrame, fhfOnFileAlterDiscardFrame, fhfReadOnly,
                                 fhfIsCompressed, fhfIsEncrypted, fhfContainsGroupInformation}));
  EXPECT_EQ(header.DecompressedSize, 0x1000u);
  EXPECT_EQ(header.EncryptionID, 0x81);
  EXPECT_EQ(header.GroupID, 0x42);
  EXPECT_EQ(header.DataSize, 6u);
}

// The group byte comes before the encryption byte here, the reverse of version 2.3. Format byte 4F
// sets five flags but three fields follow, as compression and unsynchronisation bring none.
TEST(ID3FrameHeaderTest, ReadsVersion24FlagsAndExtraFields) {
  // size 8 = 1 group + 1 encryption + 4 data length indicator + 2 body
  ID3Stream stream = StreamOf(B("\0\0\0\x08\x70\x4F\x42\x81\0\0\x01\0ab"));
  ID3FrameHeader header;
  ASSERT_TRUE(ReadFrameHeader(stream, ive2_4, header));
  EXPECT_EQ(header.Flags,
            (ID3FrameHeaderFlags{fhfOnTagAlterDiscardFrame, fhfOnFileAlterDiscardFrame, fhfReadOnly,
                                 fhfContainsGroupInformation, fhfIsCompressed, fhfIsEncrypted,
                                 fhfUnsynchronisationApplied, fhfDataLengthIndicator}));
  EXPECT_EQ(header.GroupID, 0x42);
  EXPECT_EQ(header.EncryptionID, 0x81);
  // The indicator is sync-safe, seven bits to a byte: 00 00 01 00 is 1 * 128 = 0x80, not 0x100.
  EXPECT_EQ(header.DataLengthIndicator, 0x80u);
  EXPECT_EQ(header.DataSize, 2u);
}

TEST(ID3FrameHeaderTest, ExtraFieldsThatDoNotFitSkipTheFrame) {
  // A data length indicator flag on a frame of one byte (seen in real files).
  ID3Stream stream = StreamOf(B("\0\0\0\x01\x20\x01\0TIT2"));
  ID3FrameHeader header;
  EXPECT_FALSE(ReadFrameHeader(stream, ive2_4, header));
  // Six header bytes and the one body byte are passed over, so after a refusal the stream stands
  // on the next identifier and reading can go on from there.
  EXPECT_EQ(stream.Position(), 7);
}

TEST(ID3FrameHeaderTest, Version24SizeWithTopBitIsAPlainInteger) {
  // "00 00 8C EA" as written by an old tagger: 36074 bytes, not sync-safe.
  ID3Stream stream = StreamOf(B("\0\0\x8C\xEA\0\0"));
  ID3FrameHeader header;
  // Sync-safe bytes have their top bit clear, so 8C rules that reading out. The stream ends right
  // after the flags, yet the header is accepted: a size beyond the data is not refused at this
  // level.
  ASSERT_TRUE(ReadFrameHeader(stream, ive2_4, header));
  EXPECT_EQ(header.DataSize, 0x8CEAu);
}

TEST(ID3FrameHeaderTest, Version24SizeFollowsWhereTheNextFrameIs) {
  // Body of 0x80 bytes: sync-safe "00 00 01 00" would be 128, plain 256.
  Bytes body(0x80, 'x');
  // The sync-safe reading ends at 6 + 128, where TIT2 stands, and so is taken; the plain 256 would
  // point past the end of the stream.
  Bytes syncSafeTag = B("\0\0\x01\0\0\0") + body + B("TIT2");
  ID3Stream syncSafe = StreamOf(syncSafeTag);
  ID3FrameHeader header;
  ASSERT_TRUE(ReadFrameHeader(syncSafe, ive2_4, header));
  EXPECT_EQ(header.DataSize, 0x80u);
  // Body of 0x100 bytes with the plain size "00 00 01 00": the sync-safe
  // reading lands inside the body, the plain one on the next frame.
  Bytes body2(0x100, 'x');
  ID3Stream plain = StreamOf(B("\0\0\x01\0\0\0") + body2 + B("TALB"));
  ASSERT_TRUE(ReadFrameHeader(plain, ive2_4, header));
  EXPECT_EQ(header.DataSize, 0x100u);
  // ... or on the end of the data.
  ID3Stream plainAtEnd = StreamOf(B("\0\0\x01\0\0\0") + body2);
  ASSERT_TRUE(ReadFrameHeader(plainAtEnd, ive2_4, header));
  EXPECT_EQ(header.DataSize, 0x100u);
}

TEST(ID3FrameHeaderTest, WritesEveryVersion) {
  ID3FrameHeader header;
  header.ID = "TIT2";
  header.Flags = {fhfReadOnly, fhfContainsGroupInformation, fhfDataLengthIndicator};
  header.GroupID = 7;
  header.DataLengthIndicator = 3;
  ID3Stream v23;
  WriteFrameHeader(v23, ive2_3, header, 3);
  // Size 4 is the body length 3 passed in plus the group byte 07. The length indicator has no bit
  // in version 2.3 and is dropped.
  EXPECT_EQ(v23.Bytes(), B("TIT2\0\0\0\x04\x20\x20\x07"));
  ID3Stream v24;
  WriteFrameHeader(v24, ive2_4, header, 3);
  // Here the indicator is kept, so the size is 3 + 1 + 4 = 8.
  EXPECT_EQ(v24.Bytes(), B("TIT2\0\0\0\x08\x10\x41\x07\0\0\0\x03"));
  header.ID = "TT2";
  ID3Stream v22;
  // Without flag bytes nothing can announce the group or the indicator, so both are left out and
  // the size stays 3.
  WriteFrameHeader(v22, ive2_2, header, 3);
  EXPECT_EQ(v22.Bytes(), B("TT2\0\0\x03"));
}

// Each flag alone, read from its bit and written back to the same bytes with
// the extra field it announces.
TEST(ID3FrameHeaderTest, EveryFlagReadsAndWritesItsOwnBit) {
  struct Case {
    ID3Version version;
    std::uint8_t status;
    std::uint8_t format;
    ID3FrameHeaderFlag flag;
    Bytes extra;
  };
  const Case cases[] = {
      {ive2_3, 0x80, 0x00, fhfOnTagAlterDiscardFrame, {}},
      {ive2_3, 0x40, 0x00, fhfOnFileAlterDiscardFrame, {}},
      {ive2_3, 0x20, 0x00, fhfReadOnly, {}},
      {ive2_3, 0x00, 0x80, fhfIsCompressed, {0, 0, 1, 0}},
      {ive2_3, 0x00, 0x40, fhfIsEncrypted, {0x81}},
      {ive2_3, 0x00, 0x20, fhfContainsGroupInformation, {0x42}},
      {ive2_4, 0x40, 0x00, fhfOnTagAlterDiscardFrame, {}},
      {ive2_4, 0x20, 0x00, fhfOnFileAlterDiscardFrame, {}},
      {ive2_4, 0x10, 0x00, fhfReadOnly, {}},
      {ive2_4, 0x00, 0x40, fhfContainsGroupInformation, {0x42}},
      {ive2_4, 0x00, 0x08, fhfIsCompressed, {}},
      {ive2_4, 0x00, 0x04, fhfIsEncrypted, {0x81}},
      {ive2_4, 0x00, 0x02, fhfUnsynchronisationApplied, {}},
      {ive2_4, 0x00, 0x01, fhfDataLengthIndicator, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ", flag " + std::to_string(c.flag));
    // The size covers the extra field and the two body bytes, for example 4 + 2 = 6. It stays
    // below 0x80, where sync-safe and plain readings agree.
    const std::uint8_t size = static_cast<std::uint8_t>(c.extra.size() + 2);
    const Bytes header = Bytes{0, 0, 0, size, c.status, c.format} + c.extra;
    ID3Stream stream = StreamOf(header + B("ab"));
    ID3FrameHeader read;
    ASSERT_TRUE(ReadFrameHeader(stream, c.version, read));
    EXPECT_EQ(read.Flags, ID3FrameHeaderFlags{c.flag});
    EXPECT_EQ(read.DataSize, 2u);
    // The stream held no identifier, so it is filled in before writing.
    read.ID = "TIT2";
    ID3Stream written;
    WriteFrameHeader(written, c.version, read, 2);
    EXPECT_EQ(written.Bytes(), B("TIT2") + header);
  }
}

TEST(ID3FrameHeaderTest, CompressionAndEncryptionAreWrittenWhenHeld) {
  ID3FrameHeader header;
  header.ID = "APIC";
  header.Flags = {fhfIsCompressed, fhfIsEncrypted};
  header.DecompressedSize = 0x100;
  header.EncryptionID = 0x90;
  ID3Stream v23;
  WriteFrameHeader(v23, ive2_3, header, 2);
  // Size 7 is 2 body bytes + 4 of decompressed size + 1 of encryption; format byte C0 joins the
  // bits 80 and 40.
  EXPECT_EQ(v23.Bytes(), B("APIC\0\0\0\x07\0\xC0\0\0\x01\0\x90"));
  EXPECT_EQ(FrameHeaderExtraSize(ive2_3, header.Flags), 5u);
}

}  // namespace
}  // namespace tagvale::id3
