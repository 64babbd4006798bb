/*
 * Parses, holds and writes the ten bytes at the start of a tag. ReadFrom resets the fields first,
 * so a failed read leaves no values of an earlier tag behind. WriteTo takes version and flags from
 * its caller but the size from size_, which must therefore be set beforehand. Both work inside a
 * ten-byte region of the stream.
 */
#include "id3/id3_header.h"

#include "id3/id3_error.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

ID3Header::ID3Header(ID3FrameOwner* controller) : ID3Base(controller) {
  Reset();
}

void ID3Header::SetFlags(ID3HeaderFlags flags) {
  // Flags that already hold the footer bit, as after reading such a tag, can be set again; adding
  // it anew is refused.
  if (flags.Contains(hfFooterPresent) && !flags_.Contains(hfFooterPresent)) {
    RaiseID3Error("Controller does not support footer", ControllerName());
  }
  flags_ = flags;
}

void ID3Header::ReadFrom(ID3Stream& stream) {
  Reset();
  stream.OpenFrameRead(kSize);
  std::uint8_t bytes[kSize];
  if (!stream.CanRead(kSize) || stream.Read(bytes, kSize) != kSize) {
    stream.CloseFrameRead();
    return;
  }
  // Closing puts the stream right after the ten bytes, whether or not they turn out to be a
  // header.
  stream.CloseFrameRead();
  hasTag_ = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
  if (!hasTag_) return;
  majorVersion_ = bytes[3];
  revisionNumber_ = bytes[4];
  std::uint8_t flagByte = bytes[5];
  flags_.Set(hfUnsynchronisation, (flagByte & 0x80) != 0);
  // In ID3v2.2 bit 6 means compression (of no defined scheme); it is ignored.
  flags_.Set(hfExtendedHeader, (flagByte & 0x40) != 0 && Version() != ive2_2);
  flags_.Set(hfExperimentalIndicator, (flagByte & 0x20) != 0);
  flags_.Set(hfFooterPresent, (flagByte & 0x10) != 0);
  // Each byte gives its low seven bits, so 00 00 02 01 is 2 * 128 + 1 = 257.
  size_ = (std::uint32_t{bytes[6] & 0x7Fu} << 21) | (std::uint32_t{bytes[7] & 0x7Fu} << 14) |
          (std::uint32_t{bytes[8] & 0x7Fu} << 7) | (bytes[9] & 0x7Fu);
}

void ID3Header::WriteTo(ID3Stream& stream, ID3Version version, ID3HeaderFlags flags) const {
  // Checked before anything is written, since WriteSyncSafe would drop the bits above the 28 it
  // has room for.
  if (size_ > kMaxTagSize) RaiseID3Error("Tag is too big", ControllerName());
  std::uint8_t major = version == ive2_2 ? 2 : version == ive2_3 ? 3 : 4;
  std::uint8_t flagByte = 0;
  if (flags.Contains(hfUnsynchronisation)) flagByte |= 0x80;
  if (version == ive2_3 || version == ive2_4) {
    if (flags.Contains(hfExtendedHeader)) flagByte |= 0x40;
    if (flags.Contains(hfExperimentalIndicator)) flagByte |= 0x20;
  }
  stream.OpenFrameWrite(kSize);
  // Six bytes here and four of size fill the region exactly, which CloseFrameWrite checks.
  const std::uint8_t start[] = {'I', 'D', '3', major, 0, flagByte};
  stream.Write(start, sizeof start);
  stream.WriteSyncSafe(size_, 4);
  stream.CloseFrameWrite();
}

void ID3Header::Assign(const ID3Base* source) {
  if (const auto* header = dynamic_cast<const ID3Header*>(source)) {
    majorVersion_ = header->majorVersion_;
    revisionNumber_ = header->revisionNumber_;
    hasTag_ = header->hasTag_;
    flags_ = header->flags_;
    size_ = header->size_;
    return;
  }
  // A nullptr source ends up here too, because casting it gives nullptr again.
  ID3Base::Assign(source);
}

void ID3Header::Reset() {
  majorVersion_ = 0;
  revisionNumber_ = 0;
  hasTag_ = false;
  flags_ = {};
  size_ = 0;
}

void ID3Header::ConvertToVersion(ID3Version version) {
  switch (version) {
    case ive2_2:
      revisionNumber_ = 0;
      majorVersion_ = 2;
      flags_ = flags_ * ID3HeaderFlags{hfUnsynchronisation};
      break;
    case ive2_3:
      revisionNumber_ = 0;
      majorVersion_ = 3;
      flags_.Erase(hfFooterPresent);
      break;
    case ive2_4:
      revisionNumber_ = 0;
      majorVersion_ = 4;
      break;
    default:
      RaiseID3Error("Version not supported", ControllerName());
  }
}

}  // namespace tagvale::id3
