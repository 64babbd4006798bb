#include "id3/id3_file_info.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tagvale::id3 {

namespace {

// Bytes of the first frame looked at: the frame header and, at most 36
// bytes in, the Xing/Info magic, flags, frame count and byte count.
constexpr std::size_t kFrameBytes = 52;
constexpr std::size_t kSearchChunkSize = 3840;
constexpr std::int64_t kID3v1TagSize = 128;

// Header field values as stored.
constexpr int kVersion1 = 3;
constexpr int kVersionReserved = 1;
constexpr int kLayerReserved = 0;
constexpr int kLayerI = 3;
constexpr int kLayerIII = 1;
constexpr int kChannelModeMono = 3;

// By version field (MPEG-2.5, reserved, MPEG-2, MPEG-1) and sample rate index.
constexpr int kSampleRates[4][4] = {
    {11025, 12000, 8000, -1},
    {-1, -1, -1, -1},
    {22050, 24000, 16000, -1},
    {44100, 48000, 32000, -1},
};

// kbit/s by bitrate index; index 0 is free format, 15 is not allowed.
constexpr std::int64_t kBitrates[5][16] = {
    {-2, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},  // MPEG-1 Layer I
    {-2, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},     // MPEG-1 Layer II
    {-2, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},   // MPEG-1 Layer III
    {-2, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},  // MPEG-2/2.5 Layer I
    {-2, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160,
     -1},  // MPEG-2/2.5 Layers II, III
};

std::int64_t BitrateOf(int version, int layer, int index) {
  const int layerRow = kLayerI - layer;  // 0 Layer I, 1 Layer II, 2 Layer III
  const int row = version == kVersion1 ? layerRow : (layer == kLayerI ? 3 : 4);
  return kBitrates[row][index];
}

int SamplesPerFrame(int version, int layer) {
  if (layer == kLayerI) return 384;
  return layer == kLayerIII && version != kVersion1 ? 576 : 1152;
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// Round to nearest, ties to even (the default floating-point rounding).
std::int64_t RoundToNearest(double value) {
  return static_cast<std::int64_t>(std::nearbyint(value));
}

// The length in bytes of the frame whose header starts at `header` (ISO/IEC
// 11172-3 2.4.3.1, 13818-3): slots of samples / 8 * bitrate / sample rate,
// plus the padding slot; 0 when the header has a reserved field, a bad
// bitrate index or free format, so that the length cannot be told.
std::int64_t FrameLength(const std::uint8_t* header) {
  const int version = (header[1] >> 3) & 0x03;
  const int layer = (header[1] >> 1) & 0x03;
  const int bitrateIndex = header[2] >> 4;
  const int sampleRateIndex = (header[2] >> 2) & 0x03;
  if (version == kVersionReserved || layer == kLayerReserved || bitrateIndex == 0 ||
      bitrateIndex == 15 || sampleRateIndex == 3) {
    return 0;
  }
  const std::int64_t bitrate = BitrateOf(version, layer, bitrateIndex) * 1000;
  const std::int64_t sampleRate = kSampleRates[version][sampleRateIndex];
  const int padding = (header[2] >> 1) & 0x01;
  if (layer == kLayerI) return (12 * bitrate / sampleRate + padding) * 4;
  return SamplesPerFrame(version, layer) / 8 * bitrate / sampleRate + padding;
}

bool IsSync(const std::uint8_t* bytes) {
  return bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

// Whether a frame header at `at` is the start of MPEG audio: another header
// of the same version, layer and sample rate follows where its length says,
// or the file ends there. Bytes inside a damaged tag or a picture may look
// like one header, rarely like two at the right distance.
bool IsFrameStart(ID3File& file, std::int64_t at, const std::uint8_t* header) {
  const std::int64_t length = FrameLength(header);
  if (length == 0) return false;
  const std::int64_t next = at + length;
  if (next == file.Size()) return true;
  std::uint8_t following[4];
  file.Seek(next);
  if (file.Read(following, sizeof following) != sizeof following || !IsSync(following)) {
    return false;
  }
  return (following[1] & 0x1E) == (header[1] & 0x1E) && (following[2] & 0x0C) == (header[2] & 0x0C);
}

// Offset of the first frame start (a frame sync, 0xFF then a byte with its
// three top bits set, that IsFrameStart confirms) at or after `offset`, with
// the kFrameBytes bytes starting there; -1 when there is none or the file
// ends before those bytes.
std::int64_t FindFrameStart(ID3File& file, std::int64_t offset,
                            std::uint8_t (&frame)[kFrameBytes]) {
  const std::int64_t size = file.Size();
  std::uint8_t chunk[kSearchChunkSize];
  for (std::int64_t chunkStart = std::max<std::int64_t>(offset, 0); chunkStart + 1 < size;) {
    file.Seek(chunkStart);
    const std::size_t got = file.Read(chunk, sizeof chunk);
    if (got < 2) return -1;
    // A sync whose second byte is past this chunk is found by the next one.
    for (std::size_t i = 0; i + 1 < got; ++i) {
      if (!IsSync(chunk + i)) continue;
      const std::int64_t syncAt = chunkStart + static_cast<std::int64_t>(i);
      file.Seek(syncAt);
      if (file.Read(frame, kFrameBytes) != kFrameBytes) return -1;
      if (IsFrameStart(file, syncAt, frame)) return syncAt;
    }
    chunkStart += static_cast<std::int64_t>(got) - 1;
  }
  return -1;
}

// The frame header fields (ISO/IEC 11172-3 and 13818-3 layout) of a header
// FindFrameStart confirmed: no field reserved, a bitrate of the table.
void DecodeFrameHeader(const std::uint8_t (&frame)[kFrameBytes], ID3FileInfo& info) {
  info.CrcProtected = (frame[1] & 0x01) == 0;
  info.Layer = (frame[1] >> 1) & 0x03;
  info.MpegVersion = (frame[1] >> 3) & 0x03;
  info.PrivateBit = (frame[2] & 0x01) != 0;
  info.SampleRate = kSampleRates[info.MpegVersion][(frame[2] >> 2) & 0x03];
  info.Bitrate = BitrateOf(info.MpegVersion, info.Layer, frame[2] >> 4);
  info.Emphasis = frame[3] & 0x03;
  info.NotACopy = (frame[3] & 0x04) != 0;
  info.RightsReserved = (frame[3] & 0x08) != 0;
  info.ModeExtension = (frame[3] >> 4) & 0x03;
  info.ChannelMode = frame[3] >> 6;
  if ((frame[2] & 0x02) != 0) info.PaddingLength = info.Layer == kLayerI ? 4 : 1;
}

// The Xing (VBR) or Info (CBR) header sits right after the side information
// of the first frame; its fields are present as its flags say.
void ReadVbrHeader(const std::uint8_t (&frame)[kFrameBytes], ID3FileInfo& info) {
  const bool mono = info.ChannelMode == kChannelModeMono;
  const std::size_t at = info.MpegVersion == kVersion1 ? (mono ? 21 : 36) : (mono ? 13 : 21);
  if (std::memcmp(frame + at, "Xing", 4) != 0 && std::memcmp(frame + at, "Info", 4) != 0) return;
  info.HasVbrHeader = true;
  const std::uint32_t flags = BigEndian32(frame + at + 4);
  std::size_t field = at + 8;
  if ((flags & 0x01) != 0) {
    info.MpegFrameCount = BigEndian32(frame + field);
    field += 4;
  }
  if ((flags & 0x02) != 0) info.AudioBytes = BigEndian32(frame + field);
}

bool EndsWithID3v1Tag(ID3File& file, std::int64_t fileSize) {
  char magic[3];
  file.Seek(fileSize - kID3v1TagSize);
  return file.Read(magic, sizeof magic) == sizeof magic && std::memcmp(magic, "TAG", 3) == 0;
}

// Audio size, frame length and count, average bitrate and length.
void Summarise(ID3File& file, ID3FileInfo& info) {
  info.FileSize = file.Size();
  if (info.AudioBytes == 0 && info.FileSize >= kID3v1TagSize) {
    info.HasID3v1Tag = EndsWithID3v1Tag(file, info.FileSize);
  }
  if (info.AudioBytes == 0) {
    // A sync found inside a trailing ID3v1 tag would give a negative size.
    info.AudioBytes = std::max<std::int64_t>(
        0, info.FileSize - info.AudioStart - (info.HasID3v1Tag ? kID3v1TagSize : 0));
  }
  // Bytes per frame for 1 kbit/s at 1 Hz: samples per frame / 8 * 1000.
  const double factor = SamplesPerFrame(info.MpegVersion, info.Layer) * 125.0;
  if (info.AudioBytes > 0 && info.MpegFrameCount > 0) {
    const double bytesPerFrame =
        static_cast<double>(info.AudioBytes) / static_cast<double>(info.MpegFrameCount);
    info.MpegFrameLength = RoundToNearest(bytesPerFrame);
    if (info.SampleRate > 0) {
      const double bitrate = bytesPerFrame * info.SampleRate / factor;
      info.Bitrate = RoundToNearest(bitrate);
      info.LengthInSeconds =
          static_cast<std::int64_t>(static_cast<double>(info.AudioBytes) * 8.0 / (bitrate * 1000));
    }
  } else if (info.Bitrate > 0) {
    info.LengthInSeconds = info.AudioBytes * 8 / (info.Bitrate * 1000);
  }
  if (info.MpegFrameLength == 0) {
    const double length =
        factor * static_cast<double>(info.Bitrate) / info.SampleRate + info.PaddingLength;
    if (length > 0) {
      info.MpegFrameCount = RoundToNearest(static_cast<double>(info.AudioBytes) / length);
      info.MpegFrameLength = RoundToNearest(length);
    }
  }
}

}  // namespace

void ReadFileInfo(ID3File& file, std::int64_t offset, ID3FileInfo& info) {
  info.Reset();
  std::uint8_t frame[kFrameBytes];
  const std::int64_t frameStart = FindFrameStart(file, offset, frame);
  if (frameStart < 0) return;
  info.AudioStart = frameStart;
  DecodeFrameHeader(frame, info);
  ReadVbrHeader(frame, info);
  Summarise(file, info);
}

}  // namespace tagvale::id3
