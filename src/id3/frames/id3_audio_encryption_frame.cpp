#include "id3/frames/id3_audio_encryption_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

void ID3AudioEncryptionFrame::SetOwnerID(const std::string& value) {
  if (StoreIfChanged(ownerID_.Value, value)) SizeChanged();
}

void ID3AudioEncryptionFrame::SetPreviewStart(std::uint16_t value) {
  if (StoreIfChanged(previews_.Values[kPreviewStart], value)) SizeChanged();
}

void ID3AudioEncryptionFrame::SetPreviewLength(std::uint16_t value) {
  if (StoreIfChanged(previews_.Values[kPreviewLength], value)) SizeChanged();
}

std::optional<ID3DuplicateKey> ID3AudioEncryptionFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, FieldsDuplicateKey(ownerID_.Value));
}

}  // namespace tagvale::id3
