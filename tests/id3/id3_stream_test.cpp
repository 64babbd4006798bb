/*
 * Checks ID3Stream on streams held in memory, built empty or from literal bytes. Reading and
 * writing share one position, so a test that reads back what it wrote seeks to 0 first. Frame
 * regions bound what may be read and fix how much must be written. For texts, the source encoding
 * decides how bytes are decoded, while the policy limits which encoding is effective for writing.
 */
#include "id3/id3_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "id3/id3_error.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using testing::B;
using testing::Bytes;
using testing::StreamOf;

// --- regions ---

TEST(ID3StreamRegionTest, ReadRegionBoundsReadingAndSkipsTheRestOnClose) {
  // The first region holds "abc", so a read of 8 returns 3. The second is left after one of its 5
  // bytes: closing it moves the position from 1 to 5, which leaves 3 of the 8 bytes.
  ID3Stream stream = StreamOf(B("abcdefgh"));
  stream.OpenFrameRead(3);
  EXPECT_TRUE(stream.CanRead(3));
  EXPECT_FALSE(stream.CanRead(4));
  char bytes[8] = {};
  EXPECT_EQ(stream.Read(bytes, 8), 3u);
  EXPECT_EQ(std::string(bytes, 3), "abc");
  EXPECT_EQ(stream.BytesLeftInFrame(), 0);
  stream.CloseFrameRead();
  stream.Seek(0);
  stream.OpenFrameRead(5);
  stream.ReadByte();
  stream.CloseFrameRead();
  EXPECT_EQ(stream.Position(), 5);
  EXPECT_EQ(stream.BytesLeft(), 3);
}

TEST(ID3StreamRegionTest, RegionsCannotNestOrCloseUnopened) {
  ID3Stream stream = StreamOf(B("abcd"));
  EXPECT_THROW(stream.CloseFrameRead(), ID3Error);
  EXPECT_THROW(stream.CloseFrameWrite(), ID3Error);
  stream.OpenFrameRead(2);
  // EXPECT_THROW cannot compare the message, hence the try block; FAIL() reports the case where
  // nothing is thrown.
  try {
    stream.OpenFrameRead(1);
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(), "Already reading frame");
  }
}

TEST(ID3StreamRegionTest, WriteRegionMustBeFilledExactly) {
  ID3Stream stream;
  stream.OpenFrameWrite(3);
  stream.WriteByte(1);
  try {
    stream.CloseFrameWrite();
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(), "Frame size differs from actually amount of data written");
  }
  // A close that threw must still have ended its region. This one starts a count of its own, and
  // the byte written before does not add to it.
  stream.OpenFrameWrite(2);
  stream.WriteZeros(2);
  EXPECT_NO_THROW(stream.CloseFrameWrite());
}

TEST(ID3StreamRegionTest, CanReadWhileWritingIsAProgrammingError) {
  ID3Stream stream;
  stream.OpenFrameWrite(1);
  try {
    stream.CanRead(1);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Cannot call CanRead while writing");
  }
}

// At position 5 of a 2-byte stream even a request for no bytes is refused, and ReadByte gives 0
// instead of throwing.
TEST(ID3StreamRegionTest, CanReadIsFalseWhenPositionIsBeyondTheEnd) {
  ID3Stream stream = StreamOf(B("ab"));
  stream.Seek(5);
  EXPECT_FALSE(stream.CanRead(0));
  EXPECT_EQ(stream.ReadByte(), 0);
}

// --- numbers ---

TEST(ID3StreamNumberTest, BigEndianAndSyncSafeNumbers) {
  // Sync-safe bytes carry 7 bits each, so 4 of them hold 28 bits and 0x0FFFFFFF fills them as 7F
  // 7F 7F 7F. A full 32-bit value needs a fifth byte, whose share is the top 4 bits: 0F 7F 7F 7F
  // 7F.
  ID3Stream stream;
  stream.WriteBE24(0x123456);
  stream.WriteBE32(0x89ABCDEF);
  stream.WriteSyncSafe(0x0FFFFFFF, 4);
  stream.WriteSyncSafe(0xFFFFFFFFu, 5);
  EXPECT_EQ(stream.Bytes(), (Bytes{0x12, 0x34, 0x56, 0x89, 0xAB, 0xCD, 0xEF, 0x7F, 0x7F, 0x7F, 0x7F,
                                   0x0F, 0x7F, 0x7F, 0x7F, 0x7F}));
  stream.Seek(0);
  EXPECT_EQ(stream.ReadBE24(), 0x123456u);
  EXPECT_EQ(stream.ReadBE32(), 0x89ABCDEFu);
  EXPECT_EQ(stream.ReadSyncSafe(4), 0x0FFFFFFFu);
  EXPECT_EQ(stream.ReadSyncSafe(5), 0xFFFFFFFFu);
}

TEST(ID3StreamNumberTest, SyncSafeReadingIgnoresTopBits) {
  // With the top bits dropped the last two bytes are 1 and 127, so the value is 1 * 128 + 127 =
  // 255.
  ID3Stream stream = StreamOf(Bytes{0x80, 0x80, 0x81, 0xFF});
  EXPECT_EQ(stream.ReadSyncSafe(4), 0xFFu);
}

TEST(ID3StreamNumberTest, BE24AboveItsRangeIsAProgrammingError) {
  ID3Stream stream;
  EXPECT_THROW(stream.WriteBE24(0x1000000), std::logic_error);
}

TEST(ID3StreamNumberTest, FrameBE32ReadsOnlyWhenExactlyFourBytesAreLeft) {
  // Outside a region the call throws. With 5 bytes left it returns 0 and does not move; after one
  // byte is read, exactly 4 are left and 00 01 02 03 is taken as the number.
  ID3Stream stream = StreamOf(Bytes{0, 0, 1, 2, 3});
  EXPECT_THROW(stream.ReadFrameBE32(), ID3Error);
  stream.OpenFrameRead(5);
  EXPECT_EQ(stream.ReadFrameBE32(), 0u);
  EXPECT_EQ(stream.Position(), 0);
  stream.ReadByte();
  EXPECT_EQ(stream.ReadFrameBE32(), 0x00010203u);
}

TEST(ID3StreamNumberTest, WriteZerosGrowsTheStream) {
  // The first zero overwrites 'c' and the other two extend the stream from 3 bytes to 5.
  ID3Stream stream = StreamOf(B("abc"));
  stream.Seek(2);
  stream.WriteZeros(3);
  EXPECT_EQ(stream.Bytes(), (Bytes{'a', 'b', 0, 0, 0}));
}

// --- unsynchronisation of a span ---

TEST(ID3StreamUnsynchronisationTest, UnsynchroniseGrowsTheSpanInPlace) {
  // The span is FF E0 FF 1F. A zero goes between FF and E0, because E0 has its top three bits set,
  // but 1F has them clear and needs none. BB, outside the span, moves up by one, and the position
  // ends just past the grown span.
  ID3Stream stream = StreamOf(Bytes{0xAA, 0xFF, 0xE0, 0xFF, 0x1F, 0xBB});
  stream.Unsynchronise(1, 4);
  EXPECT_EQ(stream.Bytes(), (Bytes{0xAA, 0xFF, 0x00, 0xE0, 0xFF, 0x1F, 0xBB}));
  EXPECT_EQ(stream.Position(), 6);
}

// --- encodings ---

TEST(ID3StreamEncodingTest, AutoPolicyAllowsLatin1AndUtf16BeforeVersion24) {
  ID3Stream stream;
  stream.SetEncodingPolicy(ive2_3, epAuto);
  EXPECT_EQ(stream.AllowedEncodings(), (ID3Encodings{ienISO_8859_1, ienUTF_16}));
  // UTF-8 is not allowed in 2.3, so the effective encoding falls back to UTF-16. The source
  // encoding itself is kept: once the policy is set for 2.4, UTF-8 becomes effective without being
  // set again.
  stream.SetSourceEncoding(ienUTF_8);
  EXPECT_EQ(stream.EffectiveEncoding(), ienUTF_16);
  stream.SetEncodingPolicy(ive2_4, epAuto);
  EXPECT_EQ(stream.EffectiveEncoding(), ienUTF_8);
}

TEST(ID3StreamEncodingTest, SinglePoliciesAndTheirFallbackBeforeVersion24) {
  ID3Stream stream;
  stream.SetEncodingPolicy(ive2_2, epUTF_8);
  EXPECT_EQ(stream.AllowedEncodings(), ID3Encodings{ienUTF_16});
  stream.SetEncodingPolicy(ive2_3, epUTF_16BE);
  EXPECT_EQ(stream.AllowedEncodings(), ID3Encodings{ienUTF_16});
  stream.SetEncodingPolicy(ive2_4, epUTF_16BE);
  EXPECT_EQ(stream.AllowedEncodings(), ID3Encodings{ienUTF_16BE});
  stream.SetEncodingPolicy(ive2_4, epISO_8859_1);
  stream.SetSourceEncoding(ienUTF_16);
  EXPECT_EQ(stream.EffectiveEncoding(), ienISO_8859_1);
  EXPECT_THROW(stream.SetEncodingPolicy(iveHigherThan2_4, epAuto), ID3Error);
}

// A UTF-16 source gets UTF-16BE although two other allowed encodings are listed before it. An
// empty set is refused, as it would leave nothing to choose from.
TEST(ID3StreamEncodingTest, EffectiveEncodingPrefersUtf16WhenTheSourceIsNotAllowed) {
  ID3Stream stream;
  stream.SetAllowedEncodings({ienISO_8859_1, ienUTF_8, ienUTF_16BE});
  stream.SetSourceEncoding(ienUTF_16);
  EXPECT_EQ(stream.EffectiveEncoding(), ienUTF_16BE);
  EXPECT_THROW(stream.SetAllowedEncodings({}), std::logic_error);
}

// --- texts: reading ---

struct ReadCase {
  ID3Encoding encoding;
  Bytes bytes;
  std::u16string wide;
  // Counts the byte order mark and the terminator too: 2 + 8 + 2 = 12 for the marked UTF-16 cases.
  // The last case has no terminator and ends with its region after 4 bytes.
  std::int64_t consumed;
};

// A UTF-16 terminator is a zero pair on a unit boundary. In the little-endian case E9 00 00 00, a
// search at every byte would find a pair one byte too early and cut the last character.
TEST(ID3StreamTextTest, ReadsEachEncodingUpToTheTerminator) {
  const ReadCase cases[] = {
      {ienISO_8859_1, B("Caf\xE9\0rest"), u"Caf\u00E9", 5},
      {ienUTF_8, B("Caf\xC3\xA9\0rest"), u"Caf\u00E9", 6},
      {ienUTF_16,
       B("\xFF\xFE"
         "C\0a\0f\0\xE9\0\0\0rest"),
       u"Caf\u00E9", 12},
      {ienUTF_16, B("\xFE\xFF\0C\0a\0f\0\xE9\0\0rest"), u"Caf\u00E9", 12},
      {ienUTF_16BE, B("\0C\0a\0f\0\xE9\0\0rest"), u"Caf\u00E9", 10},
      {ienUTF_8, B("\xF0\x9F\x8E\xB5"), u"\U0001F3B5", 4},
  };
  for (const ReadCase& c : cases) {
    ID3Stream stream = StreamOf(c.bytes);
    stream.SetSourceEncoding(c.encoding);
    ID3TextString text;
    stream.OpenFrameRead(static_cast<std::int64_t>(c.bytes.size()));
    EXPECT_EQ(stream.ReadText(text), c.consumed) << c.encoding;
    EXPECT_EQ(text.Wide(), c.wide) << c.encoding;
    // ISO-8859-1 is held as 8-bit text, the others as they decode.
    EXPECT_EQ(text.HeldAnsi() != nullptr, c.encoding == ienISO_8859_1) << c.encoding;
  }
  // ASCII in UTF-8 is the same bytes in 8-bit form.
  ID3Stream stream = StreamOf(B("plain"));
  stream.SetSourceEncoding(ienUTF_8);
  stream.OpenFrameRead(5);
  ID3TextString text;
  stream.ReadText(text);
  ASSERT_NE(text.HeldAnsi(), nullptr);
  EXPECT_EQ(*text.HeldAnsi(), "plain");
}

TEST(ID3StreamTextTest, Utf16WithoutByteOrderMarkReadsEmpty) {
  ID3Stream stream = StreamOf(B("A\0B\0"));
  stream.SetSourceEncoding(ienUTF_16);
  stream.OpenFrameRead(4);
  ID3TextString text;
  // The pair looked at for a mark is consumed, but gives no text.
  EXPECT_EQ(stream.ReadText(text), 2);
  EXPECT_TRUE(text.Empty());
}

// The mark FE FF sets big-endian order for the second text as well; read as little-endian, 00 42
// would be U+4200 and not "B".
TEST(ID3StreamTextTest, FurtherUtf16TextWithoutMarkTakesTheByteOrderBefore) {
  ID3Stream stream = StreamOf(B("\xFE\xFF\0A\0\0\0B"));
  stream.SetSourceEncoding(ienUTF_16);
  stream.OpenFrameRead(8);
  ID3TextString first;
  ID3TextString second;
  stream.ReadText(first);
  stream.ReadFurtherText(second);
  EXPECT_EQ(first.Wide(), u"A");
  EXPECT_EQ(second.Wide(), u"B");
}

TEST(ID3StreamTextTest, TextReadGivesBothFormsWhateverTheEffectiveEncoding) {
  ID3Stream stream =
      StreamOf(B("\xFF\xFE"
                 "C\0a\0f\0\xE9\0"));
  stream.SetEncodingPolicy(ive2_3, epISO_8859_1);
  stream.SetSourceEncoding(ienUTF_16);
  ASSERT_EQ(stream.EffectiveEncoding(), ienISO_8859_1);
  ID3TextString text;
  stream.ReadText(text);
  // The 8-bit form is UTF-8, so U+00E9 takes two bytes here, whatever single byte it has in
  // ISO-8859-1.
  EXPECT_EQ(text.Ansi(), "Caf\xC3\xA9");
  EXPECT_EQ(text.Wide(), u"Caf\u00E9");
}

TEST(ID3StreamTextTest, AnsiZLanguageAndDate) {
  ID3Stream stream = StreamOf(B("image/png\0engX20070228rest"));
  stream.OpenFrameRead(26);
  EXPECT_EQ(stream.ReadAnsiZ(), "image/png");
  EXPECT_EQ(stream.ReadLanguage(), "eng");
  // The rejected read must not move the position, or the 'X' read next would be lost.
  EXPECT_TRUE(stream.ReadDate8().IsZero());  // "X2007022" is not eight digits
  EXPECT_EQ(stream.ReadByte(), 'X');
  EXPECT_EQ(stream.ReadDate8(), (ID3DateTime{2007, 2, 28}));
  EXPECT_EQ(stream.ReadAnsiZ(), "rest");
}

// Unlike text that is not eight digits, eight digits without a usable date are consumed. 18991230
// is what WriteDate8 writes for a zero date, so it has to read back as zero.
TEST(ID3StreamTextTest, ImpossibleDatesAndTheWrittenZeroDateReadAsZero) {
  for (const char* text : {"20070230", "18991230"}) {
    ID3Stream stream = StreamOf(B(text));
    EXPECT_TRUE(stream.ReadDate8().IsZero()) << text;
    EXPECT_EQ(stream.Position(), 8);
  }
}

TEST(ID3StreamTextTest, LanguageNeedsThreeBytes) {
  ID3Stream stream = StreamOf(B("en"));
  stream.OpenFrameRead(2);
  EXPECT_EQ(stream.ReadLanguage(), "");
}

// --- texts: writing ---

TEST(ID3StreamTextTest, WritesEachEncoding) {
  // The same word held in 8-bit and in wide form; both must give identical bytes in each encoding.
  const ID3TextString texts[] = {ID3TextString(std::string("Caf\xC3\xA9")),
                                 ID3TextString(std::u16string(u"Caf\u00E9"))};
  struct Case {
    ID3Encoding encoding;
    Bytes expected;
  } cases[] = {
      {ienISO_8859_1, B("Caf\xE9\0")},
      {ienUTF_8, B("Caf\xC3\xA9\0")},
      {ienUTF_16, B("\xFF\xFE"
                    "C\0a\0f\0\xE9\0\0\0")},
      {ienUTF_16BE, B("\0C\0a\0f\0\xE9\0\0")},
  };
  for (const Case& c : cases) {
    for (const ID3TextString& text : texts) {
      ID3Stream stream;
      stream.SetSourceEncoding(c.encoding);
      stream.WriteText(text);
      stream.WriteTerminator();
      EXPECT_EQ(stream.Bytes(), c.expected) << c.encoding;
      // The computed size must match what is written, since a write region refuses to close on any
      // difference.
      EXPECT_EQ(TextByteSize(text, c.encoding) + TerminatorSize(c.encoding), c.expected.size());
    }
  }
}

// The wide text holds the surrogate pair D83C DFB5. It must be joined before encoding, as each
// half alone would become a three-byte sequence.
TEST(ID3StreamTextTest, Utf8BeyondTheBasicPlaneIsOneFourByteSequence) {
  ID3Stream stream;
  stream.SetSourceEncoding(ienUTF_8);
  stream.WriteText(ID3TextString(std::u16string(u"\U0001F3B5")));
  EXPECT_EQ(stream.Bytes(), B("\xF0\x9F\x8E\xB5"));
}

TEST(ID3StreamTextTest, WritesTextsAnsiLanguageAndDate) {
  ID3Stream stream;
  stream.WriteText(ID3TextString(std::string("a")));
  stream.WriteTerminator();
  stream.WriteText(ID3TextString(std::string("b")));
  // The UTF-8 pair C3 A9 is written as the single ISO-8859-1 byte E9.
  stream.WriteAnsi("x\xC3\xA9");
  stream.WriteZeroByte();
  stream.WriteLanguage("eng");
  stream.WriteDate8(ID3DateTime{2007, 2, 28});
  stream.WriteDate8(ID3DateTime{});
  EXPECT_EQ(stream.Bytes(), B("a\0bx\xE9\0eng2007022818991230"));
  EXPECT_THROW(stream.WriteLanguage("en"), ID3Error);
}

}  // namespace
}  // namespace tagvale::id3
