#include "id3/id3_frame_header.h"

#include <algorithm>
#include <array>

#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// What a flag announces in the extra fields after the flag bytes.
enum class ExtraField { None, DecompressedSize, EncryptionID, GroupID, DataLengthIndicator };

// One frame header flag: its bit in the two flag bytes taken as one
// big-endian word (status byte, then format byte) in ID3v2.3 (section 3.3.1)
// and ID3v2.4 (section 4.1), 0 where the version has no such flag, and the
// extra field it announces in each.
struct FrameFlag {
  ID3FrameHeaderFlag Flag;
  std::uint16_t Bit23;
  std::uint16_t Bit24;
  ExtraField Extra23;
  ExtraField Extra24;

  constexpr std::uint16_t BitIn(ID3Version version) const {
    return version == ive2_3 ? Bit23 : version == ive2_4 ? Bit24 : 0;
  }
  constexpr ExtraField ExtraIn(ID3Version version) const {
    return version == ive2_3 ? Extra23 : version == ive2_4 ? Extra24 : ExtraField::None;
  }
};

// clang-format off
constexpr std::array<FrameFlag, 8> kFrameFlags = {{
  // flag                        v2.3    v2.4    extra field in v2.3           extra field in v2.4
  {fhfOnTagAlterDiscardFrame,   0x8000, 0x4000, ExtraField::None,             ExtraField::None},
  {fhfOnFileAlterDiscardFrame,  0x4000, 0x2000, ExtraField::None,             ExtraField::None},
  {fhfReadOnly,                 0x2000, 0x1000, ExtraField::None,             ExtraField::None},
  {fhfIsCompressed,             0x0080, 0x0008, ExtraField::DecompressedSize, ExtraField::None},
  {fhfIsEncrypted,              0x0040, 0x0004, ExtraField::EncryptionID,     ExtraField::EncryptionID},
  {fhfContainsGroupInformation, 0x0020, 0x0040, ExtraField::GroupID,          ExtraField::GroupID},
  {fhfUnsynchronisationApplied, 0,      0x0002, ExtraField::None,             ExtraField::None},
  {fhfDataLengthIndicator,      0,      0x0001, ExtraField::None,             ExtraField::DataLengthIndicator},
}};
// clang-format on

// The flags ordered by their bit in `version`, highest first: the extra
// fields follow the flag bytes in the order of the flags that announce them
// (ID3v2.3 section 3.3.1, ID3v2.4 section 4.1).
constexpr std::array<FrameFlag, kFrameFlags.size()> InBitOrder(ID3Version version) {
  std::array<FrameFlag, kFrameFlags.size()> flags = kFrameFlags;
  std::sort(flags.begin(), flags.end(), [version](const FrameFlag& a, const FrameFlag& b) {
    return a.BitIn(version) > b.BitIn(version);
  });
  return flags;
}
constexpr std::array<FrameFlag, kFrameFlags.size()> kFrameFlags23 = InBitOrder(ive2_3);
constexpr std::array<FrameFlag, kFrameFlags.size()> kFrameFlags24 = InBitOrder(ive2_4);

const std::array<FrameFlag, kFrameFlags.size()>& FrameFlagsOf(ID3Version version) {
  return version == ive2_3 ? kFrameFlags23 : kFrameFlags24;
}

std::uint32_t ExtraFieldSize(ExtraField field) {
  switch (field) {
    case ExtraField::DecompressedSize:
    case ExtraField::DataLengthIndicator:
      return 4;
    case ExtraField::EncryptionID:
    case ExtraField::GroupID:
      return 1;
    case ExtraField::None:
      break;
  }
  return 0;
}

void ReadExtraField(ID3Stream& stream, ExtraField field, ID3FrameHeader& header) {
  switch (field) {
    case ExtraField::DecompressedSize:
      header.DecompressedSize = stream.ReadBE32();
      return;
    case ExtraField::DataLengthIndicator:
      header.DataLengthIndicator = static_cast<std::uint32_t>(stream.ReadSyncSafe(4));
      return;
    case ExtraField::EncryptionID:
      header.EncryptionID = stream.ReadByte();
      return;
    case ExtraField::GroupID:
      header.GroupID = stream.ReadByte();
      return;
    case ExtraField::None:
      return;
  }
}

void WriteExtraField(ID3Stream& stream, ExtraField field, const ID3FrameHeader& header) {
  switch (field) {
    case ExtraField::DecompressedSize:
      stream.WriteBE32(header.DecompressedSize);
      return;
    case ExtraField::DataLengthIndicator:
      stream.WriteSyncSafe(header.DataLengthIndicator, 4);
      return;
    case ExtraField::EncryptionID:
      stream.WriteByte(header.EncryptionID);
      return;
    case ExtraField::GroupID:
      stream.WriteByte(header.GroupID);
      return;
    case ExtraField::None:
      return;
  }
}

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
  for (const FrameFlag& flag : FrameFlagsOf(version)) {
    if (flags.Contains(flag.Flag)) extra += ExtraFieldSize(flag.ExtraIn(version));
  }
  return extra;
}

ID3FrameHeaderFlags FrameHeaderFlagsIn(ID3Version version, ID3FrameHeaderFlags flags) {
  ID3FrameHeaderFlags kept;
  for (const FrameFlag& flag : FrameFlagsOf(version)) {
    if (flag.BitIn(version) != 0 && flags.Contains(flag.Flag)) kept.Insert(flag.Flag);
  }
  return kept;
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
  const std::uint8_t status = stream.ReadByte();
  const std::uint8_t format = stream.ReadByte();
  const std::uint16_t bits = static_cast<std::uint16_t>(status << 8 | format);
  for (const FrameFlag& flag : FrameFlagsOf(version)) {
    header.Flags.Set(flag.Flag, (bits & flag.BitIn(version)) != 0);
  }
  std::uint32_t extra = FrameHeaderExtraSize(version, header.Flags);
  if (size < extra) {
    // The size cannot even hold the extra fields (seen in real files with a
    // data length indicator flag on 1-byte frames): skip the frame.
    stream.Seek(stream.Position() + size);
    return false;
  }
  for (const FrameFlag& flag : FrameFlagsOf(version)) {
    if (header.Flags.Contains(flag.Flag)) ReadExtraField(stream, flag.ExtraIn(version), header);
  }
  header.DataSize = size - extra;
  return true;
}

void WriteFrameHeader(ID3Stream& stream, ID3Version version, const ID3FrameHeader& header,
                      std::uint32_t dataSize) {
  stream.Write(header.ID.data(), header.ID.size());
  if (version == ive2_2) {
    stream.WriteBE24(dataSize);
    return;
  }
  std::uint32_t size = dataSize + FrameHeaderExtraSize(version, header.Flags);
  if (version == ive2_4) {
    stream.WriteSyncSafe(size, 4);
  } else {
    stream.WriteBE32(size);
  }
  std::uint16_t bits = 0;
  for (const FrameFlag& flag : FrameFlagsOf(version)) {
    if (header.Flags.Contains(flag.Flag)) bits |= flag.BitIn(version);
  }
  stream.WriteByte(static_cast<std::uint8_t>(bits >> 8));
  stream.WriteByte(static_cast<std::uint8_t>(bits));
  for (const FrameFlag& flag : FrameFlagsOf(version)) {
    if (header.Flags.Contains(flag.Flag)) WriteExtraField(stream, flag.ExtraIn(version), header);
  }
}

}  // namespace tagvale::id3
