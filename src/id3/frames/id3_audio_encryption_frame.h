// Audio encryption (AENC; CRA in ID3v2.2): the owner identifier, the
// unencrypted preview's start and length in frames, and the encryption info
// as the binary data.
#pragma once

#include <cstdint>
#include <string>

#include "id3/frames/id3_binary_frame.h"

namespace tagvale::id3 {

class ID3AudioEncryptionFrame : public ID3BinaryFrame {
 public:
  static const ID3FrameClass& Class();

  ID3AudioEncryptionFrame(ID3Controller* controller, ID3FrameID id);

  const std::string& OwnerID() const { return ownerID_; }
  void SetOwnerID(const std::string& value);
  std::uint16_t PreviewStart() const { return previewStart_; }
  void SetPreviewStart(std::uint16_t value);
  std::uint16_t PreviewLength() const { return previewLength_; }
  void SetPreviewLength(std::uint16_t value);

  void Assign(const ID3Frame* source) override;
  // A body whose preview fields are cut short raises ID3Error, so that the
  // frame is kept as stored.
  void ReadData() override;
  void WriteData() override;
  bool IsBlank() const override;
  // Equal owner identifiers.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  std::uint32_t DataSizeFor(ID3Encoding encoding) const override;
  void ClearData() override;

 private:
  std::string ownerID_;
  std::uint16_t previewStart_ = 0;
  std::uint16_t previewLength_ = 0;
};

}  // namespace tagvale::id3
