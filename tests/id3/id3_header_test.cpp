/*
 * Checks the ten-byte tag header: what is read from its bytes, which version and flags are written
 * back, and how a header is converted, copied and reset. The size is sync-safe in each version,
 * and the flags kept depend on the version. Most cases use a header without a controller; one with
 * a controller shows its name put before the error text.
 */
#include "id3/id3_header.h"

#include <gtest/gtest.h>

#include <memory>

#include "id3/id3_controller.h"
#include "id3/id3_error.h"
#include "id3/id3_stream.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using testing::B;
using testing::Bytes;

std::unique_ptr<ID3Header> Read(const Bytes& bytes) {
  ID3Stream stream;
  stream.Write(bytes.data(), bytes.size());
  // Writing leaves the stream at its end, so it is rewound before the header is read.
  stream.Seek(0);
  auto header = std::make_unique<ID3Header>(nullptr);
  header->ReadFrom(stream);
  return header;
}

TEST(ID3HeaderTest, ReadsVersionFlagsAndSyncSafeSize) {
  auto header = Read(B("ID3\x04\x01\xF0\x00\x00\x02\x01"));
  EXPECT_TRUE(header->HasTag());
  EXPECT_EQ(header->MajorVersion(), 4);
  EXPECT_EQ(header->RevisionNumber(), 1);
  EXPECT_EQ(header->Version(), ive2_4);
  EXPECT_EQ(header->Flags(), (ID3HeaderFlags{hfUnsynchronisation, hfExtendedHeader,
                                             hfExperimentalIndicator, hfFooterPresent}));
  // Seven bits to a byte: 00 00 02 01 is 2 * 128 + 1 = 257.
  EXPECT_EQ(header->Size(), 0x101u);
}

TEST(ID3HeaderTest, Version22BitSixIsCompressionAndIgnored) {
  auto header = Read(B("ID3\x02\x00\xC0\x00\x00\x00\x10"));
  EXPECT_EQ(header->Flags(), ID3HeaderFlags{hfUnsynchronisation});
}

TEST(ID3HeaderTest, NoTagWithoutIdOrWithTooFewBytes) {
  // Five bytes cannot hold the ten-byte header, so the right identifier is not enough.
  EXPECT_FALSE(Read(B("ID3\x03\x00"))->HasTag());
  EXPECT_FALSE(Read(B("TAG\x03\x00\x00\x00\x00\x00\x00"))->HasTag());
}

TEST(ID3HeaderTest, VersionBytesMapToVersions) {
  EXPECT_EQ(Read(B("ID3\x05\x00\x00\x00\x00\x00\x00"))->Version(), iveHigherThan2_4);
  EXPECT_EQ(Read(B("ID3\xFF\x00\x00\x00\x00\x00\x00"))->Version(), iveHigherThan2_4);
  EXPECT_EQ(Read(B("ID3\x01\x00\x00\x00\x00\x00\x00"))->Version(), iveLowerThan2_2);
  EXPECT_EQ(Read(B("ID3\x02\x00\x00\x00\x00\x00\x00"))->Version(), ive2_2);
}

struct WriteCase {
  ID3Version version;
  ID3HeaderFlags flags;
  Bytes expected;
};

TEST(ID3HeaderTest, WritesPerVersionWithoutFooterFlag) {
  // The footer flag is asked for as well, to show that its bit 10 stays clear even in version 2.4.
  // Version 2.2 keeps just 80.
  const ID3HeaderFlags all{hfUnsynchronisation, hfExtendedHeader, hfExperimentalIndicator,
                           hfFooterPresent};
  const WriteCase cases[] = {
      {ive2_2, all, B("ID3\x02\x00\x80\x00\x00\x01\x7F")},
      {ive2_3, all, B("ID3\x03\x00\xE0\x00\x00\x01\x7F")},
      {ive2_4, all, B("ID3\x04\x00\xE0\x00\x00\x01\x7F")},
      {ive2_4, {}, B("ID3\x04\x00\x00\x00\x00\x01\x7F")},
  };
  for (const WriteCase& c : cases) {
    ID3Header header(nullptr);
    // 255 is 1 * 128 + 127, hence the last two bytes 01 7F in each row.
    header.SetSize(0xFF);
    ID3Stream stream;
    // Version and flags come from the arguments and not from the header, which was given neither.
    header.WriteTo(stream, c.version, c.flags);
    EXPECT_EQ(stream.Bytes(), c.expected) << c.version;
  }
}

TEST(ID3HeaderTest, TooBigTagRaises) {
  ID3Controller controller;
  controller.SetName("ID3v2");
  ID3Header header(&controller);
  // Four sync-safe bytes hold 28 bits, at most 0x0FFFFFFF, so this is the smallest size that does
  // not fit.
  header.SetSize(0x10000000);
  ID3Stream stream;
  try {
    header.WriteTo(stream, ive2_4, {});
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(), "ID3v2: Tag is too big");
  }
}

TEST(ID3HeaderTest, FooterFlagCannotBeAddedButAReadOneIsKept) {
  auto header = Read(B("ID3\x04\x00\x10\x00\x00\x00\x00"));
  EXPECT_TRUE(header->Flags().Contains(hfFooterPresent));
  // The flag was read from the tag, so setting it again adds nothing; a header that never had it
  // refuses.
  EXPECT_NO_THROW(header->SetFlags({hfFooterPresent, hfUnsynchronisation}));
  ID3Header fresh(nullptr);
  try {
    fresh.SetFlags({hfFooterPresent});
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(), "Controller does not support footer");
  }
}

TEST(ID3HeaderTest, ConvertToVersion) {
  auto header = Read(B("ID3\x04\x01\xF0\x00\x00\x00\x00"));
  header->ConvertToVersion(ive2_3);
  EXPECT_EQ(header->MajorVersion(), 3);
  EXPECT_EQ(header->RevisionNumber(), 0);
  EXPECT_FALSE(header->Flags().Contains(hfFooterPresent));
  header->ConvertToVersion(ive2_2);
  // Each step down sheds what the version cannot hold: the footer goes at 2.3, the extended header
  // and experimental flags at 2.2.
  EXPECT_EQ(header->Flags(), ID3HeaderFlags{hfUnsynchronisation});
  header->ConvertToVersion(ive2_4);
  EXPECT_EQ(header->MajorVersion(), 4);
  EXPECT_THROW(header->ConvertToVersion(iveHigherThan2_4), ID3Error);
}

TEST(ID3HeaderTest, AssignCopiesAndNullResets) {
  auto source = Read(B("ID3\x03\x00\x80\x00\x00\x01\x00"));
  ID3Header target(nullptr);
  target.Assign(source.get());
  EXPECT_EQ(target.Size(), 0x80u);
  EXPECT_EQ(target.MajorVersion(), 3);
  // Null is a request to reset, not an error.
  target.Assign(nullptr);
  EXPECT_FALSE(target.HasTag());
  EXPECT_EQ(target.Size(), 0u);
}

}  // namespace
}  // namespace tagvale::id3
