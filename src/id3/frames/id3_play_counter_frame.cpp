/*
 * Passes an empty key to the duplicate rule, so the count plays no part.
 */
#include "id3/frames/id3_play_counter_frame.h"

#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

std::optional<ID3DuplicateKey> ID3PlayCounterFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

}  // namespace tagvale::id3
