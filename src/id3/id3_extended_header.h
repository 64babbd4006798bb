// The extended header of ID3v2.3 (section 3.2) and ID3v2.4 (structure
// section 3.2). ID3v2.2 has none.
#pragma once

#include <cstdint>

#include "id3/id3_base.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Stream;

class ID3ExtendedHeader : public ID3Base {
 public:
  explicit ID3ExtendedHeader(ID3FrameOwner* controller);

  std::uint32_t TotalFrameCRC() const { return totalFrameCRC_; }
  void SetTotalFrameCRC(std::uint32_t value) { totalFrameCRC_ = value; }
  std::uint32_t SizeOfPadding() const { return sizeOfPadding_; }
  void SetSizeOfPadding(std::uint32_t value) { sizeOfPadding_ = value; }
  ID3HeaderExtendedFlags Flags() const { return flags_; }
  // Adding hefCRCDataPresent raises "Controller does not support CRC".
  void SetFlags(ID3HeaderExtendedFlags flags);
  // Sets or clears the flags as read or as written, without that check.
  void SetFlagsUnchecked(ID3HeaderExtendedFlags flags) { flags_ = flags; }

  // The ID3v2.4 tag restrictions (%ppqrrstt).
  std::uint8_t TagSizeRestriction() const { return tagSizeRestriction_; }
  void SetTagSizeRestriction(std::uint8_t value) { tagSizeRestriction_ = value & 3; }
  std::uint8_t TextEncodingRestriction() const { return textEncodingRestriction_; }
  void SetTextEncodingRestriction(std::uint8_t value) { textEncodingRestriction_ = value & 1; }
  std::uint8_t TextFieldSizeRestriction() const { return textFieldSizeRestriction_; }
  void SetTextFieldSizeRestriction(std::uint8_t value) { textFieldSizeRestriction_ = value & 3; }
  std::uint8_t ImageEncodingRestriction() const { return imageEncodingRestriction_; }
  void SetImageEncodingRestriction(std::uint8_t value) { imageEncodingRestriction_ = value & 1; }
  std::uint8_t ImageSizeRestriction() const { return imageSizeRestriction_; }
  void SetImageSizeRestriction(std::uint8_t value) { imageSizeRestriction_ = value & 3; }

  // Reads the extended header of a tag of `version` at the stream position.
  // A declared size beyond the tag raises "Extended header is larger than the tag".
  void ReadFrom(ID3Stream& stream, ID3Version version);
  void WriteTo(ID3Stream& stream, ID3Version version) const;
  // The bytes WriteTo writes for `version`.
  std::uint32_t SizeFor(ID3Version version) const;

  void Assign(const ID3Base* source) override;
  // Clears the CRC, the padding size and the flags (not the restrictions).
  void Reset() override;
  void ConvertToVersion(ID3Version version) override;

 private:
  void ReadVersion23(ID3Stream& stream);
  void ReadVersion24(ID3Stream& stream);
  std::uint8_t RestrictionsByte() const;

  std::uint32_t totalFrameCRC_ = 0;
  std::uint32_t sizeOfPadding_ = 0;
  ID3HeaderExtendedFlags flags_;
  std::uint8_t tagSizeRestriction_ = 0;
  std::uint8_t textEncodingRestriction_ = 0;
  std::uint8_t textFieldSizeRestriction_ = 0;
  std::uint8_t imageEncodingRestriction_ = 0;
  std::uint8_t imageSizeRestriction_ = 0;
};

}  // namespace tagvale::id3
