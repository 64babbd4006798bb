// The header of one frame after its identifier, in the three layouts of
// ID3v2.2 (section 3.2), ID3v2.3 (section 3.3) and ID3v2.4 (structure
// section 4): size, status and format flags, and the extra fields the flags
// announce.
#pragma once

#include <cstdint>
#include <string>

#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Stream;

struct ID3FrameHeader {
  std::string ID;
  // The body size: the size field minus the extra fields after the flags.
  std::uint32_t DataSize = 0;
  ID3FrameHeaderFlags Flags;
  std::uint32_t DecompressedSize = 0;     // ID3v2.3, compressed frames
  std::uint32_t DataLengthIndicator = 0;  // ID3v2.4
  std::uint8_t EncryptionID = 0;
  std::uint8_t GroupID = 0;
};

// Length of a frame identifier and of a whole frame header by version.
int FrameIDLength(ID3Version version);
int FrameHeaderSize(ID3Version version);

// How an ID3v2.4 size field is read.
enum class ID3FrameSizeReading { Auto, SyncSafe, Plain };

// Reads the header after the identifier (already in header.ID) at the
// stream position. In ID3v2.4 with ID3FrameSizeReading::Auto the size is
// read as a plain 32-bit integer when a size byte has its top bit set, or
// when the sync-safe reading lands on no frame header while the plain one
// lands on a frame header, on the padding or on the end, as an old, widely
// used tagger wrote them. False when the extra fields the flags announce do
// not fit in the size; the stream is then at the next frame.
bool ReadFrameHeader(ID3Stream& stream, ID3Version version, ID3FrameHeader& header,
                     ID3FrameSizeReading sizeReading = ID3FrameSizeReading::Auto);

// Writes identifier and header with the size field for `dataSize` body
// bytes. Every flag held is written with its extra field, compression and
// encryption included; ID3v2.2 has no flags.
void WriteFrameHeader(ID3Stream& stream, ID3Version version, const ID3FrameHeader& header,
                      std::uint32_t dataSize);

// Bytes of the extra fields `WriteFrameHeader` writes after the flags.
std::uint32_t FrameHeaderExtraSize(ID3Version version, ID3FrameHeaderFlags flags);

// Those of `flags` that `version` has a bit for (none in ID3v2.2).
ID3FrameHeaderFlags FrameHeaderFlagsIn(ID3Version version, ID3FrameHeaderFlags flags);

}  // namespace tagvale::id3
