/*
 * Checks the tag writer against hand-written bytes, then against the reader. MakeTag builds the
 * tag, WriteMp3File puts it before audio in a temporary file, and ReadTagOf parses that file. The
 * last test feeds the reader bytes that do not come from the writer.
 */
#include "tagged_mp3_maker.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace tagvale::corpus {
namespace {

TEST(TaggedMp3MakerTest, WritesTheFrameLayoutOfEachVersion) {
  const std::vector<TextFrame> frames{{"TALB", "Ab"}};
  // Body: frame header and data; the 2.4 frame size is sync-safe, 2.3 plain.
  EXPECT_EQ(MakeTag(4, frames, 2), test::ToBytes(std::string("ID3\x04\0\0\0\0\0\x0F"
                                                             "TALB\0\0\0\x03\0\0\0Ab\0\0",
                                                             25)));
  // ID3v2.2 has three-letter names, three size bytes and no flags: 3 + 3 + 3 bytes of body make
  // the tag size 9.
  EXPECT_EQ(MakeTag(2, frames),
            test::ToBytes(std::string("ID3\x02\0\0\0\0\0\x09TAL\0\0\x03\0Ab", 19)));
  EXPECT_THROW(MakeTag(2, {{"WXXX", "x"}}), std::invalid_argument);
}

TEST(TaggedMp3MakerTest, ReadsBackWhatItWroteInEveryVersion) {
  test::TempDir dir;
  const std::vector<TextFrame> frames{
      {"TIT2", "Café"}, {"TPE1", "Ωmega 🎵"}, {"TALB", ""}, {"TRCK", "7"}};
  for (int version : {2, 3, 4}) {
    const auto path = dir / ("v" + std::to_string(version) + ".mp3");
    WriteMp3File(path, MakeTag(version, frames, 100), 4000);
    const ReadTag tag = ReadTagOf(path);
    EXPECT_EQ(tag.majorVersion, version);
    ASSERT_EQ(tag.frames.size(), frames.size()) << version;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Only the values are compared here, not the identifiers.
      EXPECT_EQ(tag.frames[i].second, frames[i].second) << version;
    }
  }
  WriteMp3File(dir / "none.mp3", {}, 4000);
  // Version 0 is how the reader reports a file without a tag.
  EXPECT_EQ(ReadTagOf(dir / "none.mp3").majorVersion, 0);
}

TEST(TaggedMp3MakerTest, ShowsEveryValueOfAMultiValueFrame) {
  test::TempDir dir;
  // The tag size 0x19 is 15 bytes of TPE1 plus 10 of TIT2. The NUL after B ends the last value and
  // adds no third one, and TIT2 has no body at all, not even an encoding byte.
  const test::Bytes tag =
      test::ToBytes(std::string("ID3\x04\0\0\0\0\0\x19"
                                "TPE1\0\0\0\x05\0\0\0A\0B\0"
                                "TIT2\0\0\0\x00\0\0",
                                35));
  test::WriteFileBytes(dir / "a.mp3", tag);
  const ReadTag read = ReadTagOf(dir / "a.mp3");
  ASSERT_EQ(read.frames.size(), 2u);
  EXPECT_EQ(read.frames[0], TextFrame("TPE1", "A | B"));
  EXPECT_EQ(read.frames[1], TextFrame("TIT2", ""));
}

}  // namespace
}  // namespace tagvale::corpus
