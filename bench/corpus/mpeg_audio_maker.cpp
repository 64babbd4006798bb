#include "mpeg_audio_maker.h"

#include <algorithm>

namespace tagvale::corpus {

namespace {

// Sync, MPEG-1, Layer III, no CRC / 128 kbit/s, 48 kHz, no padding /
// joint stereo, original.
constexpr std::uint8_t kFrameHeader[4] = {0xFF, 0xFB, 0x94, 0x44};
// Side information of an MPEG-1 stereo frame: the "Info" tag follows it.
constexpr std::size_t kInfoOffset = 4 + 32;

void PutBE32(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 24);
  at[1] = static_cast<std::uint8_t>(value >> 16);
  at[2] = static_cast<std::uint8_t>(value >> 8);
  at[3] = static_cast<std::uint8_t>(value);
}

}  // namespace

std::vector<std::uint8_t> MakeMpegAudio(std::size_t frameCount, bool withInfoHeader) {
  std::vector<std::uint8_t> audio(frameCount * kMpegFrameBytes, 0);
  for (std::size_t frame = 0; frame < frameCount; ++frame) {
    std::copy(std::begin(kFrameHeader), std::end(kFrameHeader),
              audio.begin() + frame * kMpegFrameBytes);
  }
  if (withInfoHeader && frameCount > 0) {
    std::uint8_t* info = audio.data() + kInfoOffset;
    std::copy_n("Info", 4, info);
    PutBE32(info + 4, 0x3);  // frame count and byte count present
    PutBE32(info + 8, static_cast<std::uint32_t>(frameCount));
    PutBE32(info + 12, static_cast<std::uint32_t>(audio.size()));
  }
  return audio;
}

std::vector<std::uint8_t> MakeMpegAudioOfSize(std::size_t bytes) {
  return MakeMpegAudio(std::max<std::size_t>(1, bytes / kMpegFrameBytes));
}

}  // namespace tagvale::corpus
