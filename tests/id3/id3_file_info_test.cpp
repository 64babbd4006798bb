/*
 * Builds small MPEG files in memory, writes them to a temporary directory and checks what
 * ReadFileInfo reports about them; two further tests use real files where a corpus is present.
 * Frames and Frame lay out headers at regular distances, WithVbrHeader adds a Xing or Info block,
 * and InfoOf runs the search from an offset. The distances matter, because a header counts as
 * audio only when a matching one follows where its length says, or when its frame ends with the
 * file.
 */
#include "id3/id3_file_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "id3/id3_tag_file.h"
#include "test_files.h"

namespace tagvale::id3 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// Frames of the header FF b1 b2 b3, `length` bytes each, the rest zeros:
// `size` bytes in all.
Bytes Frames(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::size_t length,
             std::size_t size) {
  Bytes bytes(size, 0);
  const std::uint8_t header[] = {0xFF, b1, b2, b3};
  // The last header is cut when fewer than four bytes are left. A length of 417 and a size of 1000
  // put headers at 0, 417 and 834; length must not be 0, or the loop would not end.
  for (std::size_t at = 0; at < size; at += length) {
    std::copy(std::begin(header), std::begin(header) + std::min<std::size_t>(4, size - at),
              bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return bytes;
}

// MPEG-1 Layer III frames of 44.1 kHz (b1 0xFB, or 0xFA with CRC): 417
// bytes at 128 kbit/s (b2 0x90), 208 at 64 kbit/s (0x50), one more when
// padded (b2 bit 1).
Bytes Frame(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::size_t size) {
  // Only bitrate index 5 gives 208; any other index is taken as 128 kbit/s, so other rates have to
  // go through Frames. For 0x92 the result is 417 + 1 = 418.
  const std::size_t length = ((b2 >> 4) == 0x5 ? 208 : 417) + ((b2 >> 1) & 1);
  return Frames(b1, b2, b3, length, size);
}

// A Xing/Info header at `at`: magic, flags and the fields the flags announce.
Bytes WithVbrHeader(Bytes frame, std::size_t at, std::string_view magic, std::uint32_t flags,
                    std::initializer_list<std::uint32_t> fields) {
  // The frame must reach to at + 8 plus four bytes per field, since nothing here makes it longer.
  // Flag 1 announces the frame count and flag 2 the byte count, in that order.
  std::copy(magic.begin(), magic.end(), frame.begin() + at);
  std::size_t pos = at + 4;
  auto putBigEndian = [&](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) frame[pos++] = (value >> shift) & 0xFF;
  };
  putBigEndian(flags);
  for (std::uint32_t value : fields) putBigEndian(value);
  return frame;
}

Bytes operator+(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Bytes Zeros(std::size_t size) {
  return Bytes(size, 0);
}

ID3FileInfo InfoOf(const Bytes& contents, std::int64_t offset = 0) {
  test::TempDir dir;
  const fs::path path = dir / "a.mp3";
  test::WriteFileBytes(path, contents);
  // Declared after dir, so the handle is closed before the directory object goes.
  ID3File file(path, ID3File::Access::Read);
  ID3FileInfo info;
  info.Bitrate = 12345;  // must not survive
  ReadFileInfo(file, offset, info);
  return info;
}

TEST(ReadFileInfoTest, DecodesEveryHeaderField) {
  // MPEG-1 Layer III with CRC, 128 kbit/s, 44.1 kHz, padded, private bit;
  // joint stereo, mode extension 2, copyrighted, original, emphasis 50/15.
  const ID3FileInfo info = InfoOf(Frame(0xFA, 0x93, 0x6D, 48000));
  EXPECT_EQ(info.AudioStart, 0);
  // Version and layer are the raw header bits: 0xFA is 111 11 01 0, so version 3, layer 1 and a
  // cleared last bit, which means a CRC is present.
  EXPECT_EQ(info.MpegVersion, 3);
  EXPECT_EQ(info.Layer, 1);
  EXPECT_TRUE(info.CrcProtected);
  EXPECT_EQ(info.Bitrate, 128);
  EXPECT_EQ(info.SampleRate, 44100);
  EXPECT_EQ(info.PaddingLength, 1);
  EXPECT_TRUE(info.PrivateBit);
  EXPECT_EQ(info.ChannelMode, 1);
  EXPECT_EQ(info.ModeExtension, 2);
  EXPECT_TRUE(info.RightsReserved);
  EXPECT_TRUE(info.NotACopy);
  EXPECT_EQ(info.Emphasis, 1);
  EXPECT_FALSE(info.HasVbrHeader);
  EXPECT_FALSE(info.HasID3v1Tag);
  EXPECT_EQ(info.FileSize, 48000);
  EXPECT_EQ(info.AudioBytes, 48000);
  EXPECT_EQ(info.LengthInSeconds, 3);
  EXPECT_EQ(info.MpegFrameLength, 419);  // 144000 * 128 / 44100 + 1 = 418.96
  EXPECT_EQ(info.MpegFrameCount, 115);   // 48000 / 418.96 = 114.57
}

TEST(ReadFileInfoTest, SummarisesByVersionLayerAndVbrHeader) {
  struct Case {
    const char* what;
    Bytes contents;
    // The byte count of the Xing header when it has one, as in 209000 for a file of 2000 bytes;
    // otherwise the bytes from the audio start up to an ID3v1 tag or the end of the file.
    std::int64_t audioBytes;
    std::int64_t bitrate;
    int sampleRate;
    std::int64_t frameLength;
    std::int64_t frameCount;
    // Whole seconds, cut and not rounded: 50 frames * 576 / 11025 = 2.61 gives 2.
    std::int64_t length;
    bool vbrHeader;
  };
  // With both counts, the bitrate comes from the average frame: 200000 / 1000 = 200 bytes, and 200
  // * 8 * 22050 / 576 = 61250 gives 61 instead of the 64 in the header. With the byte count only,
  // the header's 64 stays and the frames are estimated: 100000 / 208.98 = 478.5 gives 479. The
  // Xing block follows the 4 header bytes and the side information, which is 32 bytes in MPEG-1
  // stereo but 17 in mono, hence 36 and 21.
  const Case cases[] = {
      {"MPEG-1 L3 stereo, Info at 36 with the frame count",
       WithVbrHeader(Frame(0xFB, 0x90, 0x00, 41800), 36, "Info", 1, {100}), 41800, 128, 44100, 418,
       100, 2, true},
      {"MPEG-1 L3 mono, Xing at 21",
       WithVbrHeader(Frame(0xFB, 0x50, 0xC0, 2000), 21, "Xing", 3, {1000, 209000}), 209000, 64,
       44100, 209, 1000, 26, true},
      {"MPEG-1 L3 stereo: a Xing header at the mono place is not read",
       WithVbrHeader(Frame(0xFB, 0x90, 0x00, 41800), 21, "Xing", 1, {5}), 41800, 128, 44100, 418,
       100, 2, false},
      {"MPEG-2 L3 mono, Xing at 13: 576 samples per frame",
       WithVbrHeader(Frames(0xF3, 0x80, 0xC0, 208, 1000), 13, "Xing", 3, {1000, 200000}), 200000,
       61, 22050, 200, 1000, 26, true},
      {"MPEG-2 L3 mono, Xing with the byte count only",
       WithVbrHeader(Frames(0xF3, 0x80, 0xC0, 208, 1000), 13, "Xing", 2, {100000}), 100000, 64,
       22050, 209, 479, 12, true},
      {"MPEG-2.5 L3 stereo, Xing at 21",
       WithVbrHeader(Frames(0xE3, 0x40, 0x00, 208, 1000), 21, "Xing", 3, {50, 5000}), 5000, 15,
       11025, 100, 50, 2, true},
      {"MPEG-2 Layer II: 1152 samples per frame as in MPEG-1", Frames(0xF5, 0x80, 0x00, 417, 24000),
       24000, 64, 22050, 418, 57, 3, false},
      {"MPEG-1 Layer I, padded: the padding slot is 4 bytes", Frames(0xFF, 0x12, 0x00, 36, 4800),
       4800, 32, 44100, 39, 124, 1, false},
      {"trailing ID3v1 tag is not audio",
       Frame(0xFB, 0x90, 0x00, 16128) + Bytes{'T', 'A', 'G'} + Zeros(125), 16128, 128, 44100, 418,
       39, 1, false},
  };
  for (const Case& c : cases) {
    const ID3FileInfo info = InfoOf(c.contents);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(info.AudioStart, 0);
    EXPECT_EQ(info.AudioBytes, c.audioBytes);
    EXPECT_EQ(info.Bitrate, c.bitrate);
    EXPECT_EQ(info.SampleRate, c.sampleRate);
    EXPECT_EQ(info.MpegFrameLength, c.frameLength);
    EXPECT_EQ(info.MpegFrameCount, c.frameCount);
    EXPECT_EQ(info.LengthInSeconds, c.length);
    EXPECT_EQ(info.HasVbrHeader, c.vbrHeader);
    EXPECT_EQ(info.FileSize, static_cast<std::int64_t>(c.contents.size()));
  }
}

// A header whose frame length cannot be told (a reserved layer, version or
// sample rate, a bad bitrate index, free format) cannot be confirmed by the
// next header: it is no audio, and the search goes on.
TEST(ReadFileInfoTest, HeadersWithoutAFrameLengthAreNoAudio) {
  struct Case {
    const char* what;
    std::uint8_t b1;
    std::uint8_t b2;
  };
  // In bits, 0xF9 has layer 00, 0xEB version 01, 0xF0 bitrate index 15, 0x00 index 0 and 0x9C
  // sample rate 11.
  const Case cases[] = {
      {"reserved layer", 0xF9, 0x90},       {"reserved version", 0xEB, 0x90},
      {"bad bitrate index", 0xFB, 0xF0},    {"free format", 0xFB, 0x00},
      {"reserved sample rate", 0xFB, 0x9C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ten false headers lie 100 bytes apart after seven zeros, so the real frames appended below
    // start at 1007.
    const Bytes unusable = Zeros(7) + Frames(c.b1, c.b2, 0xC0, 100, 1000);
    EXPECT_EQ(InfoOf(unusable).AudioStart, -1);
    const ID3FileInfo info = InfoOf(unusable + Frame(0xFB, 0x90, 0x00, 4180));
    EXPECT_EQ(info.AudioStart, 1007);
    EXPECT_EQ(info.Bitrate, 128);
  }
}

TEST(ReadFileInfoTest, FindsTheFirstSyncFromTheOffset) {
  const Bytes frame = Frame(0xFB, 0x90, 0x00, 1000);
  struct Case {
    const char* what;
    Bytes contents;
    std::int64_t offset;
    std::int64_t audioStart;
  };
  // Read chunks are 3840 bytes here: a sync at 3839 has its second byte in the next chunk, and one
  // at 3800 needs bytes up to 3852. In the case that expects 300, the header at 0 points to 417,
  // where there are only zeros, so the search moves on. 0x94 means 48 kHz and frames of 384 bytes,
  // so the next header is in place but differs in sample rate. A single frame of 417 bytes is
  // accepted at the end of the file; one byte less is not.
  const Case cases[] = {
      {"sync split between two read chunks", Zeros(3839) + frame, 0, 3839},
      {"sync in one chunk, its 52 bytes in two", Zeros(3800) + frame, 0, 3800},
      {"sync at the start of the second chunk", Zeros(3840) + frame, 0, 3840},
      {"0xFF before a byte without the top three bits", Bytes{0xFF, 0xDF, 0xFF, 0x00} + frame, 0,
       4},
      {"a sync before the offset is not seen", Frames(0xFB, 0x90, 0x00, 1000, 1000) + frame, 1,
       1000},
      {"offset at the end", frame, 1000, -1},
      {"offset beyond the end", frame, 5000, -1},
      {"no sync", Zeros(10000), 0, -1},
      {"empty file", Bytes{}, 0, -1},
      {"file ends 51 bytes after the sync", Zeros(100) + Frame(0xFB, 0x90, 0x00, 51), 0, -1},
      {"file ends 51 bytes after a sync split between chunks",
       Zeros(3839) + Frame(0xFB, 0x90, 0x00, 51), 0, -1},
      {"a header without the next one where its length says", Frame(0xFB, 0x90, 0x00, 300) + frame,
       0, 300},
      {"the next header of another sample rate", Frames(0xFB, 0x94, 0x00, 384, 384) + frame, 0,
       384},
      {"one frame that ends with the file", Frame(0xFB, 0x90, 0x00, 417), 0, 0},
      {"one frame cut by the end of the file", Frame(0xFB, 0x90, 0x00, 416), 0, -1},
  };
  for (const Case& c : cases) {
    const ID3FileInfo info = InfoOf(c.contents, c.offset);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(info.AudioStart, c.audioStart);
    // Without audio the file size is 0 too, even for a file that has bytes.
    if (c.audioStart < 0) {
      EXPECT_EQ(info.FileSize, 0);
      EXPECT_EQ(info.Bitrate, 0);
    } else {
      EXPECT_EQ(info.AudioBytes, static_cast<std::int64_t>(c.contents.size()) - c.audioStart);
    }
  }
}

// Real files; expected values agree with what mutagen reports (lengths cut
// to whole seconds, bitrates rounded), except that delay and padding of a
// LAME header are not subtracted.
TEST(ReadFileInfoTest, CorpusFiles) {
  const fs::path corpus = test::CorpusDir();
  if (corpus.empty()) GTEST_SKIP() << "corpus not available";
  struct Case {
    const char* file;
    std::int64_t audioStart;
    int version;
    int channelMode;
    int sampleRate;
    bool vbrHeader;
    std::int64_t frameCount;
    std::int64_t bitrate;
    std::int64_t length;
  };
  // Lengths follow from the frame count: 72243 * 1152 / 44100 = 1887.2, and for MPEG-2 206232 *
  // 576 / 22050 = 5387.3. A frame count of 0 in the header must not be taken over: that row still
  // expects 18754.
  const Case cases[] = {
      {"taglib/lame_cbr.mp3", 208, 3, 3, 44100, true, 72243, 64, 1887},
      {"taglib/lame_vbr.mp3", 1876, 3, 3, 44100, true, 72243, 70, 1887},
      {"taglib/mpeg2.mp3", 0, 2, 3, 22050, true, 206232, 25, 5387},
      {"mutagen/silence-44-s-mpeg2.mp3", 0, 2, 1, 24000, true, 157, 18, 3},
      {"mutagen/silence-44-s-mpeg25.mp3", 0, 0, 1, 12000, true, 80, 9, 3},
      {"mutagen/xing.mp3", 0, 3, 1, 44100, false, 79, 32, 2},  // its late "Xing" block is no header
      {"taglib/bladeenc.mp3", 0, 3, 3, 44100, false, 135, 64, 3},
      {"mutagen/silence-44-s.mp3", 1314, 3, 1, 44100, false, 143, 32, 3},
      {"mutagen/bad-xing.mp3", 1582, 3, 1, 44100, true, 18754, 48, 489},  // frame count 0
      {"mutagen/emptyfile.mp3", -1, 0, 0, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ID3File file((corpus / c.file).string(), ID3File::Access::Read);
    ID3FileInfo info;
    ReadFileInfo(file, ExistingTagSize(file), info);
    EXPECT_EQ(info.AudioStart, c.audioStart);
    EXPECT_EQ(info.MpegVersion, c.version);
    EXPECT_EQ(info.ChannelMode, c.channelMode);
    EXPECT_EQ(info.SampleRate, c.sampleRate);
    EXPECT_EQ(info.HasVbrHeader, c.vbrHeader);
    EXPECT_EQ(info.MpegFrameCount, c.frameCount);
    EXPECT_EQ(info.Bitrate, c.bitrate);
    EXPECT_EQ(info.LengthInSeconds, c.length);
  }
  ID3File withID3v1((corpus / "mutagen/silence-44-s.mp3").string(), ID3File::Access::Read);
  ID3FileInfo info;
  ReadFileInfo(withID3v1, ExistingTagSize(withID3v1), info);
  EXPECT_TRUE(info.HasID3v1Tag);
  // The file's 16384 bytes less the 1314 before the audio and the 128 of the ID3v1 tag.
  EXPECT_EQ(info.AudioBytes, 16384 - 1314 - 128);
}

// Files whose first FF Ex pairs are no frame (junk before the audio, a tag
// in the middle, a second tag): the audio starts where mutagen, an
// independent reader, finds it.
TEST(ReadFileInfoTest, CorpusFilesWithFalseSyncsStartWhereMutagenFindsTheAudio) {
  const fs::path corpus = test::CorpusDir();
  if (corpus.empty()) GTEST_SKIP() << "corpus not available";
  struct Case {
    const char* file;
    std::int64_t audioStart;  // mutagen 1.46: MPEGInfo(...).frame_offset
    std::int64_t bitrate;
  };
  const Case cases[] = {
      {"taglib/invalid-frames1.mp3", 327, 160},  {"taglib/invalid-frames2.mp3", 374, 192},
      {"taglib/invalid-frames3.mp3", 969, 320},  {"taglib/garbage.mp3", 2255, 64},
      {"taglib/duplicate_id3v2.mp3", 8049, 128}, {"mutagen/apev2-lyricsv2.mp3", 1280, 192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ID3File file((corpus / c.file).string(), ID3File::Access::Read);
    ID3FileInfo info;
    ReadFileInfo(file, ExistingTagSize(file), info);
    EXPECT_EQ(info.AudioStart, c.audioStart);
    EXPECT_EQ(info.SampleRate, 44100);
    // With a VBR header the reported bitrate can be an average from its counts, so the table's
    // value is compared only for the other files.
    if (!info.HasVbrHeader) {
      EXPECT_EQ(info.Bitrate, c.bitrate);
    }
  }
}

}  // namespace
}  // namespace tagvale::id3
