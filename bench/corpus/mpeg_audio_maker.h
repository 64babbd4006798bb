// Makes valid MPEG-1 Layer III audio (silent frames) for generated test,
// demo and benchmark files, so that no foreign sample file is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tagvale::corpus {

// 48 kHz, 128 kbit/s, joint stereo, no CRC: every frame is exactly 384 bytes
// and lasts 24 ms.
inline constexpr std::size_t kMpegFrameBytes = 384;

// `frameCount` consecutive frames; with `withInfoHeader` the first frame
// carries an "Info" header (frame count and byte count) as encoders write it.
std::vector<std::uint8_t> MakeMpegAudio(std::size_t frameCount, bool withInfoHeader = false);

// Frames enough for about `bytes` bytes of audio (at least one frame).
std::vector<std::uint8_t> MakeMpegAudioOfSize(std::size_t bytes);

}  // namespace tagvale::corpus
