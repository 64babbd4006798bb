/*
 * Checks the generated MPEG audio byte by byte: frames lie back to back at a fixed stride, and the
 * optional info header sits inside the first frame.
 */
#include "mpeg_audio_maker.h"

#include <gtest/gtest.h>

namespace tagvale::corpus {
namespace {

TEST(MpegAudioMakerTest, FramesFollowEachOtherAtTheirHeaderLength) {
  const auto audio = MakeMpegAudio(5);
  // Stops the test on a wrong size, so the loop cannot read past the buffer.
  ASSERT_EQ(audio.size(), 5 * kMpegFrameBytes);
  // 144 * 128000 / 48000 = 384 bytes per MPEG-1 Layer III frame without padding.
  for (std::size_t frame = 0; frame < 5; ++frame) {
    const std::uint8_t* header = audio.data() + frame * kMpegFrameBytes;
    EXPECT_EQ(header[0], 0xFF);
    EXPECT_EQ(header[1] & 0xE0, 0xE0) << "sync";
    EXPECT_EQ((header[1] >> 3) & 3, 3) << "MPEG-1";
    EXPECT_EQ((header[1] >> 1) & 3, 1) << "Layer III";
    EXPECT_EQ(header[2] >> 4, 9) << "128 kbit/s";
    EXPECT_EQ((header[2] >> 2) & 3, 1) << "48 kHz";
  }
}

TEST(MpegAudioMakerTest, InfoHeaderCountsFramesAndBytes) {
  const auto audio = MakeMpegAudio(3, true);
  // Big-endian fields after the name: flags 3, three frames, and 0x480 = 1152 = 3 * 384 bytes.
  const std::uint8_t expected[] = {'I', 'n', 'f', 'o', 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0x04, 0x80};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), audio.begin() + 36));
  EXPECT_EQ(MakeMpegAudioOfSize(100).size(), kMpegFrameBytes);
}

}  // namespace
}  // namespace tagvale::corpus
