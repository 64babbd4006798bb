/*
 * Offers only the owner identifier for comparing duplicates; the preview and data play no part.
 */
#include "id3/frames/id3_audio_encryption_frame.h"

#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

std::optional<ID3DuplicateKey> ID3AudioEncryptionFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, FieldsDuplicateKey(ownerID_.Value));
}

}  // namespace tagvale::id3
