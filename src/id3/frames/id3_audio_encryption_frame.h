// Audio encryption (AENC; CRA in ID3v2.2): the owner identifier, the
// unencrypted preview's start and length in frames, and the encryption info
// as the binary data.
#pragma once

#include <cstdint>
#include <string>

#include "id3/frames/id3_binary_frame.h"

namespace tagvale::id3 {

class ID3AudioEncryptionFrame : public ID3FieldFrame<ID3AudioEncryptionFrame, ID3BinaryFrame> {
 public:
  static constexpr char kClassName[] = "ID3AudioEncryptionFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{Named("owner", &ID3AudioEncryptionFrame::ownerID_),
                      Named("previewStart", "previewLength", &ID3AudioEncryptionFrame::previews_),
                      Named("dataSize", &ID3AudioEncryptionFrame::data_)};
  }

  const std::string& OwnerID() const { return ownerID_.Value; }
  void SetOwnerID(const std::string& value) { Store(ownerID_.Value, value); }
  std::uint16_t PreviewStart() const { return previews_.Values[kPreviewStart]; }
  void SetPreviewStart(std::uint16_t value) { Store(previews_.Values[kPreviewStart], value); }
  std::uint16_t PreviewLength() const { return previews_.Values[kPreviewLength]; }
  void SetPreviewLength(std::uint16_t value) { Store(previews_.Values[kPreviewLength], value); }

  // Reading raises ID3Error for a body whose preview fields are cut short,
  // so that the frame is kept as stored.
  // Equal owner identifiers.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 private:
  // The preview's start and length.
  enum { kPreviewStart, kPreviewLength };

  ID3Latin1Text<ID3TextEnd::Terminated> ownerID_;
  ID3Numbers16<2> previews_;
};

}  // namespace tagvale::id3
