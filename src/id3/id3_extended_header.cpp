/*
 * Reads, sizes, writes and converts a header block that ID3v2.3 and ID3v2.4 lay out differently.
 * ReadFrom and WriteTo choose the layout by version and do nothing for other versions. The flags
 * decide which optional fields are present, so reading, sizing and writing must agree on them and
 * on the field order. WriteTo takes its length from SizeFor, so a change to a layout has to be
 * made in all three places.
 */
#include "id3/id3_extended_header.h"

#include "id3/id3_error.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_header.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// ID3v2.3: the size field counts 6 bytes, 10 with the CRC.
constexpr std::uint32_t kSize23 = 6;
constexpr std::uint32_t kCrcSize23 = 4;
// ID3v2.4: size field, flag-byte count and flags byte, then per flag its
// length byte and data.
constexpr std::uint32_t kSize24 = 6;
// The update flag carries no data, only its length byte, which is 0.
constexpr std::uint32_t kUpdateSize24 = 1;
// One length byte and five sync-safe bytes: at 7 bits a byte, four would hold only 28 of the CRC's
// 32 bits.
constexpr std::uint32_t kCrcSize24 = 6;
constexpr std::uint32_t kRestrictionsSize24 = 2;

}  // namespace

ID3ExtendedHeader::ID3ExtendedHeader(ID3FrameOwner* controller) : ID3Base(controller) {
  Reset();
}

void ID3ExtendedHeader::SetFlags(ID3HeaderExtendedFlags flags) {
  // Only turning the CRC flag on raises; a flag already set, by SetFlagsUnchecked or by reading,
  // may stay. The check comes first, so a refusal leaves the flags as they were.
  if (flags.Contains(hefCRCDataPresent) && !flags_.Contains(hefCRCDataPresent)) {
    RaiseID3Error("Controller does not support CRC", ControllerName());
  }
  flags_ = flags;
}

void ID3ExtendedHeader::ReadFrom(ID3Stream& stream, ID3Version version) {
  if (version == ive2_3) {
    ReadVersion23(stream);
  } else if (version == ive2_4) {
    ReadVersion24(stream);
  }
}

void ID3ExtendedHeader::ReadVersion23(ID3Stream& stream) {
  std::uint32_t size = stream.ReadBE32();
  // The ID3v2.3 size leaves out its own four bytes, so all of it must still follow in the stream.
  if (!stream.CanRead(size))
    RaiseID3Error("Extended header is larger than the tag", ControllerName());
  stream.OpenFrameRead(size);
  std::uint8_t flagBytes[2] = {};
  stream.Read(flagBytes, 2);
  flags_.Set(hefCRCDataPresent, (flagBytes[0] & 0x80) != 0);
  sizeOfPadding_ = stream.ReadBE32();
  if (flags_.Contains(hefCRCDataPresent)) totalFrameCRC_ = stream.ReadBE32();
  stream.CloseFrameRead();
}

void ID3ExtendedHeader::ReadVersion24(ID3Stream& stream) {
  std::uint32_t size = static_cast<std::uint32_t>(stream.ReadSyncSafe(4));
  // The ID3v2.4 size counts its own four bytes. Returning on less than 6 also keeps the unsigned
  // size - 4 below from wrapping round.
  if (size < kSize24) return;
  if (!stream.CanRead(size - 4)) {
    RaiseID3Error("Extended header is larger than the tag", ControllerName());
  }
  stream.OpenFrameRead(size - 4);
  stream.ReadByte();  // number of flag bytes: 1
  std::uint8_t flagByte = stream.ReadByte();
  flags_.Set(hefTagIsAnUpdate, (flagByte & 0x40) != 0);
  flags_.Set(hefCRCDataPresent, (flagByte & 0x20) != 0);
  flags_.Set(hefTagRestrictions, (flagByte & 0x10) != 0);
  // Each flag that is set has its own length byte, which is read past without being used. The data
  // follow in the order update, CRC, restrictions.
  if (flags_.Contains(hefTagIsAnUpdate)) stream.ReadByte();
  if (flags_.Contains(hefCRCDataPresent)) {
    stream.ReadByte();
    totalFrameCRC_ = static_cast<std::uint32_t>(stream.ReadSyncSafe(5));
  }
  if (flags_.Contains(hefTagRestrictions)) {
    stream.ReadByte();
    std::uint8_t restrictions = stream.ReadByte();
    // For example, 0xB5 (10 1 10 1 01 in binary) gives 2, 1, 2, 1 and 1, and RestrictionsByte
    // packs these back into 0xB5.
    tagSizeRestriction_ = restrictions >> 6;
    textEncodingRestriction_ = (restrictions >> 5) & 1;
    textFieldSizeRestriction_ = (restrictions >> 3) & 3;
    imageEncodingRestriction_ = (restrictions >> 2) & 1;
    imageSizeRestriction_ = restrictions & 3;
  }
  stream.CloseFrameRead();
}

// The fields are not masked here: the setters and the reader keep each within its one or two bits,
// so none spills into its neighbour.
std::uint8_t ID3ExtendedHeader::RestrictionsByte() const {
  return static_cast<std::uint8_t>((tagSizeRestriction_ << 6) | (textEncodingRestriction_ << 5) |
                                   (textFieldSizeRestriction_ << 3) |
                                   (imageEncodingRestriction_ << 2) | imageSizeRestriction_);
}

// The result includes the size field itself. With a CRC, ID3v2.3 takes 4 + 6 + 4 = 14 bytes;
// ID3v2.4 with all three flags takes 6 + 1 + 6 + 2 = 15.
std::uint32_t ID3ExtendedHeader::SizeFor(ID3Version version) const {
  bool crc = flags_.Contains(hefCRCDataPresent);
  if (version == ive2_3) return 4 + kSize23 + (crc ? kCrcSize23 : 0);
  if (version != ive2_4) return 0;
  std::uint32_t size = kSize24;
  if (flags_.Contains(hefTagIsAnUpdate)) size += kUpdateSize24;
  if (crc) size += kCrcSize24;
  if (flags_.Contains(hefTagRestrictions)) size += kRestrictionsSize24;
  return size;
}

void ID3ExtendedHeader::WriteTo(ID3Stream& stream, ID3Version version) const {
  std::uint32_t size = SizeFor(version);
  bool crc = flags_.Contains(hefCRCDataPresent);
  if (version == ive2_3) {
    // The stored size leaves out this field, so 14 bytes in all are written as 10; the ID3v2.4
    // branch stores the full size.
    stream.WriteBE32(size - 4);
    stream.OpenFrameWrite(size - 4);
    stream.WriteByte(crc ? 0x80 : 0x00);
    stream.WriteByte(0x00);
    stream.WriteBE32(sizeOfPadding_);
    if (crc) stream.WriteBE32(totalFrameCRC_);
    stream.CloseFrameWrite();
  } else if (version == ive2_4) {
    stream.WriteSyncSafe(size, 4);
    stream.OpenFrameWrite(size - 4);
    stream.WriteByte(1);
    std::uint8_t flagByte = 0;
    if (flags_.Contains(hefTagIsAnUpdate)) flagByte |= 0x40;
    if (crc) flagByte |= 0x20;
    if (flags_.Contains(hefTagRestrictions)) flagByte |= 0x10;
    stream.WriteByte(flagByte);
    if (flags_.Contains(hefTagIsAnUpdate)) stream.WriteByte(0);
    if (crc) {
      stream.WriteByte(5);
      stream.WriteSyncSafe(totalFrameCRC_, 5);
    }
    if (flags_.Contains(hefTagRestrictions)) {
      stream.WriteByte(1);
      stream.WriteByte(RestrictionsByte());
    }
    stream.CloseFrameWrite();
  }
}

void ID3ExtendedHeader::Assign(const ID3Base* source) {
  // A source of another type, or null, is left to the base class.
  if (const auto* other = dynamic_cast<const ID3ExtendedHeader*>(source)) {
    totalFrameCRC_ = other->totalFrameCRC_;
    sizeOfPadding_ = other->sizeOfPadding_;
    flags_ = other->flags_;
    tagSizeRestriction_ = other->tagSizeRestriction_;
    textEncodingRestriction_ = other->textEncodingRestriction_;
    textFieldSizeRestriction_ = other->textFieldSizeRestriction_;
    imageEncodingRestriction_ = other->imageEncodingRestriction_;
    imageSizeRestriction_ = other->imageSizeRestriction_;
    return;
  }
  ID3Base::Assign(source);
}

void ID3ExtendedHeader::Reset() {
  totalFrameCRC_ = 0;
  sizeOfPadding_ = 0;
  flags_ = {};
}

// Only flags the target version cannot hold are cleared. The CRC, padding size and restriction
// values stay in memory, and SizeFor and WriteTo pass over those whose flag is off.
void ID3ExtendedHeader::ConvertToVersion(ID3Version version) {
  switch (version) {
    case ive2_2:
      flags_ = {};
      break;
    case ive2_3:
      flags_.Erase(hefTagIsAnUpdate);
      flags_.Erase(hefTagRestrictions);
      break;
    case ive2_4:
      break;
    default:
      RaiseID3Error("Version not supported", ControllerName());
  }
}

}  // namespace tagvale::id3
