/*
 * Builds the duplicate key from the e-mail address; rating and counter play no part.
 */
#include "id3/frames/id3_popularimeter_frame.h"

#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

std::optional<ID3DuplicateKey> ID3PopularimeterFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, FieldsDuplicateKey(eMailAddress_.Value));
}

}  // namespace tagvale::id3
