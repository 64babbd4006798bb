// Audio encryption (AENC; CRA in ID3v2.2): the owner identifier, the
// unencrypted preview's start and length in frames, and the encryption info
// as the binary data.
#pragma once

#include <cstdint>
#include <string>

#include "id3/frames/id3_binary_frame.h"

namespace tagvale::id3 {

class ID3AudioEncryptionFrame : public ID3FrameBase<ID3AudioEncryptionFrame, ID3BinaryFrame> {
 public:
  static constexpr char kClassName[] = "ID3AudioEncryptionFrame";

  using ID3FrameBase::ID3FrameBase;

  const std::string& OwnerID() const { return ownerID_; }
  void SetOwnerID(const std::string& value);
  std::uint16_t PreviewStart() const { return previewStart_; }
  void SetPreviewStart(std::uint16_t value);
  std::uint16_t PreviewLength() const { return previewLength_; }
  void SetPreviewLength(std::uint16_t value);

  // ReadData raises ID3Error for a body whose preview fields are cut short,
  // so that the frame is kept as stored.
  ID3_FRAME_BODY_OVERRIDES;
  // Equal owner identifiers.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 private:
  std::string ownerID_;
  std::uint16_t previewStart_ = 0;
  std::uint16_t previewLength_ = 0;
};

}  // namespace tagvale::id3
