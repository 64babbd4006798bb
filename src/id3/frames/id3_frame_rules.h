// How many frames of an identifier a tag may hold (the Multiplicity column
// of the identifier table), applied: it decides both whether AddFrame
// accepts one more frame (AcceptsNewFrame) and which later frames are
// duplicates of an earlier one (DuplicateKey).
#pragma once

#include <optional>

#include "id3/id3_duplicate_key.h"
#include "id3/id3_frame_ids.h"

namespace tagvale::id3 {

class ID3FrameOwner;
class ID3Frame;

// The class operation AcceptsNewFrame of every frame class of the table:
// Keyed always, OnePerTag when the tag has no frame of `id`, Kept never.
bool AcceptsNewFrameByRule(const ID3FrameOwner& controller, ID3FrameID id);
// DuplicateKey by the row of `frame`'s identifier: OnePerTag the empty key
// (every later frame is a duplicate), Keyed `key` (none: never a
// duplicate), Kept none.
std::optional<ID3DuplicateKey> DuplicateKeyByRule(const ID3Frame& frame,
                                                  std::optional<ID3DuplicateKey> key);

}  // namespace tagvale::id3
