/*
 * Builds the duplicate key from the content description and encoding; MIME type, file name and
 * data stay out.
 */
#include "id3/frames/id3_general_obj_frame.h"

#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

std::optional<ID3DuplicateKey> ID3GeneralObjFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, TextDuplicateKey({}, contentDescription_.Value, Encoding()));
}

}  // namespace tagvale::id3
