/*
 * Builds the frame's duplicate key from its URL, subject to the identifier's rule.
 */
#include "id3/frames/id3_url_frame.h"

#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

std::optional<ID3DuplicateKey> ID3URLFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, FieldsDuplicateKey(url_.Value));
}

}  // namespace tagvale::id3
