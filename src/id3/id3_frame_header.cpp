#include "id3/id3_frame_header.h"

#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// ID3v2.3 format flags.
constexpr std::uint8_t kCompression23 = 0x80;
constexpr std::uint8_t kEncryption23 = 0x40;
constexpr std::uint8_t kGrouping23 = 0x20;
// ID3v2.4 format flags.
constexpr std::uint8_t kGrouping24 = 0x40;
constexpr std::uint8_t kCompression24 = 0x08;
constexpr std::uint8_t kEncryption24 = 0x04;
constexpr std::uint8_t kUnsynchronisation24 = 0x02;
constexpr std::uint8_t kDataLengthIndicator24 = 0x01;

bool IsFrameIDChar(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether a frame that ends at `offset` is followed by what may follow a
// frame: the end of the data, padding, or another frame's identifier.
bool LandsOnFrameBoundary(const ID3Stream& stream, std::int64_t offset) {
  const auto& bytes = stream.Bytes();
  std::int64_t size = stream.Size();
  if (offset == size) return true;
  if (offset > size) return false;
  if (bytes[static_cast<std::size_t>(offset)] == 0) return true;
  if (offset + 4 > size) return false;
  for (int i = 0; i < 4; ++i) {
    if (!IsFrameIDChar(bytes[static_cast<std::size_t>(offset + i)])) return false;
  }
  return true;
}

std::uint32_t ReadSize24(ID3Stream& stream, ID3FrameSizeReading sizeReading) {
  std::uint8_t b[4] = {};
  stream.Read(b, 4);
  std::uint32_t plain =
      (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
  std::uint32_t syncSafe = (std::uint32_t{b[0] & 0x7Fu} << 21) |
                           (std::uint32_t{b[1] & 0x7Fu} << 14) |
                           (std::uint32_t{b[2] & 0x7Fu} << 7) | (b[3] & 0x7Fu);
  switch (sizeReading) {
    case ID3FrameSizeReading::SyncSafe:
      return syncSafe;
    case ID3FrameSizeReading::Plain:
      return plain;
    case ID3FrameSizeReading::Auto:
      break;
  }
  if (((b[0] | b[1] | b[2] | b[3]) & 0x80) != 0) return plain;
  if (plain == syncSafe) return syncSafe;
  std::int64_t bodyStart = stream.Position() + 2;  // after the two flag bytes
  if (!LandsOnFrameBoundary(stream, bodyStart + syncSafe) &&
      LandsOnFrameBoundary(stream, bodyStart + plain)) {
    return plain;
  }
  return syncSafe;
}

}  // namespace

int FrameIDLength(ID3Version version) {
  return version == ive2_2 ? 3 : 4;
}

int FrameHeaderSize(ID3Version version) {
  return version == ive2_2 ? 6 : 10;
}

std::uint32_t FrameHeaderExtraSize(ID3Version version, ID3FrameHeaderFlags flags) {
  std::uint32_t extra = 0;
  if (version == ive2_3) {
    if (flags.Contains(fhfIsCompressed)) extra += 4;
    if (flags.Contains(fhfIsEncrypted)) extra += 1;
    if (flags.Contains(fhfContainsGroupInformation)) extra += 1;
  } else if (version == ive2_4) {
    if (flags.Contains(fhfContainsGroupInformation)) extra += 1;
    if (flags.Contains(fhfIsEncrypted)) extra += 1;
    if (flags.Contains(fhfDataLengthIndicator)) extra += 4;
  }
  return extra;
}

bool ReadFrameHeader(ID3Stream& stream, ID3Version version, ID3FrameHeader& header,
                     ID3FrameSizeReading sizeReading) {
  header.Flags = {};
  header.DecompressedSize = 0;
  header.DataLengthIndicator = 0;
  header.EncryptionID = 0;
  header.GroupID = 0;
  if (version == ive2_2) {
    header.DataSize = stream.ReadBE24();
    return true;
  }
  std::uint32_t size = version == ive2_4 ? ReadSize24(stream, sizeReading) : stream.ReadBE32();
  std::uint8_t status = stream.ReadByte();
  std::uint8_t format = stream.ReadByte();
  ID3FrameHeaderFlags& flags = header.Flags;
  if (version == ive2_3) {
    flags.Set(fhfOnTagAlterDiscardFrame, (status & 0x80) != 0);
    flags.Set(fhfOnFileAlterDiscardFrame, (status & 0x40) != 0);
    flags.Set(fhfReadOnly, (status & 0x20) != 0);
    flags.Set(fhfIsCompressed, (format & kCompression23) != 0);
    flags.Set(fhfIsEncrypted, (format & kEncryption23) != 0);
    flags.Set(fhfContainsGroupInformation, (format & kGrouping23) != 0);
  } else {
    flags.Set(fhfOnTagAlterDiscardFrame, (status & 0x40) != 0);
    flags.Set(fhfOnFileAlterDiscardFrame, (status & 0x20) != 0);
    flags.Set(fhfReadOnly, (status & 0x10) != 0);
    flags.Set(fhfContainsGroupInformation, (format & kGrouping24) != 0);
    flags.Set(fhfIsCompressed, (format & kCompression24) != 0);
    flags.Set(fhfIsEncrypted, (format & kEncryption24) != 0);
    flags.Set(fhfUnsynchronisationApplied, (format & kUnsynchronisation24) != 0);
    flags.Set(fhfDataLengthIndicator, (format & kDataLengthIndicator24) != 0);
  }
  std::uint32_t extra = FrameHeaderExtraSize(version, flags);
  if (size < extra) {
    // The size cannot even hold the extra fields (seen in real files with a
    // data length indicator flag on 1-byte frames): skip the frame.
    stream.Seek(stream.Position() + size);
    return false;
  }
  if (version == ive2_3) {
    if (flags.Contains(fhfIsCompressed)) header.DecompressedSize = stream.ReadBE32();
    if (flags.Contains(fhfIsEncrypted)) header.EncryptionID = stream.ReadByte();
    if (flags.Contains(fhfContainsGroupInformation)) header.GroupID = stream.ReadByte();
  } else {
    if (flags.Contains(fhfContainsGroupInformation)) header.GroupID = stream.ReadByte();
    if (flags.Contains(fhfIsEncrypted)) header.EncryptionID = stream.ReadByte();
    if (flags.Contains(fhfDataLengthIndicator)) {
      header.DataLengthIndicator = static_cast<std::uint32_t>(stream.ReadSyncSafe(4));
    }
  }
  header.DataSize = size - extra;
  return true;
}

void WriteFrameHeader(ID3Stream& stream, ID3Version version, const ID3FrameHeader& header,
                      std::uint32_t dataSize) {
  stream.Write(header.ID.data(), header.ID.size());
  const ID3FrameHeaderFlags& flags = header.Flags;
  if (version == ive2_2) {
    stream.WriteBE24(dataSize);
    return;
  }
  std::uint32_t size = dataSize + FrameHeaderExtraSize(version, flags);
  std::uint8_t status = 0;
  std::uint8_t format = 0;
  if (version == ive2_3) {
    if (flags.Contains(fhfOnTagAlterDiscardFrame)) status |= 0x80;
    if (flags.Contains(fhfOnFileAlterDiscardFrame)) status |= 0x40;
    if (flags.Contains(fhfReadOnly)) status |= 0x20;
    if (flags.Contains(fhfIsCompressed)) format |= kCompression23;
    if (flags.Contains(fhfIsEncrypted)) format |= kEncryption23;
    if (flags.Contains(fhfContainsGroupInformation)) format |= kGrouping23;
    stream.WriteBE32(size);
  } else {
    if (flags.Contains(fhfOnTagAlterDiscardFrame)) status |= 0x40;
    if (flags.Contains(fhfOnFileAlterDiscardFrame)) status |= 0x20;
    if (flags.Contains(fhfReadOnly)) status |= 0x10;
    if (flags.Contains(fhfContainsGroupInformation)) format |= kGrouping24;
    if (flags.Contains(fhfIsCompressed)) format |= kCompression24;
    if (flags.Contains(fhfIsEncrypted)) format |= kEncryption24;
    if (flags.Contains(fhfUnsynchronisationApplied)) format |= kUnsynchronisation24;
    if (flags.Contains(fhfDataLengthIndicator)) format |= kDataLengthIndicator24;
    stream.WriteSyncSafe(size, 4);
  }
  stream.WriteByte(status);
  stream.WriteByte(format);
  if (version == ive2_3) {
    if (flags.Contains(fhfIsCompressed)) stream.WriteBE32(header.DecompressedSize);
    if (flags.Contains(fhfIsEncrypted)) stream.WriteByte(header.EncryptionID);
    if (flags.Contains(fhfContainsGroupInformation)) stream.WriteByte(header.GroupID);
  } else {
    if (flags.Contains(fhfContainsGroupInformation)) stream.WriteByte(header.GroupID);
    if (flags.Contains(fhfIsEncrypted)) stream.WriteByte(header.EncryptionID);
    if (flags.Contains(fhfDataLengthIndicator)) stream.WriteSyncSafe(header.DataLengthIndicator, 4);
  }
}

}  // namespace tagvale::id3
