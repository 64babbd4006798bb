// What varies by identifier among the frames that are not text frames, as
// one table row per identifier: the tag versions the frame may be written
// in and how many frames of it a tag may hold. The uniqueness rule decides
// both whether AddFrame accepts one more frame (AcceptsNewFrame) and which
// later frames are duplicates of an earlier one (DuplicateKey).
#pragma once

#include <optional>

#include "id3/id3_duplicate_key.h"
#include "id3/id3_frame_ids.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Controller;
class ID3Frame;

enum class ID3FrameMultiplicity {
  OnePerTag,  // a second frame of the identifier is a duplicate and is refused
  Keyed,      // any number; a later frame with the same key as an earlier one is a duplicate
  Kept,       // held as read: never a duplicate, never added by the program
};

struct ID3FrameRule {
  ID3FrameID ID;
  bool In2_2;
  bool In2_3;
  bool In2_4;
  ID3FrameMultiplicity Multiplicity;

  bool AllowedIn(ID3Version version) const;
};

// The row of a frame identifier; every identifier the table lacks (text
// frames, fiUnknownFrame) gets a row allowing all versions with Kept.
const ID3FrameRule& FrameRule(ID3FrameID id);
// Whether the table has a row of its own for `id`.
bool HasFrameRule(ID3FrameID id);

// The class operation AcceptsNewFrame of every frame class of the table:
// Keyed always, OnePerTag when the tag has no frame of `id`, Kept never.
bool AcceptsNewFrameByRule(const ID3Controller& controller, ID3FrameID id);
// DuplicateKey by the row of `frame`'s identifier: OnePerTag the empty key
// (every later frame is a duplicate), Keyed `key` (none: never a
// duplicate), Kept none.
std::optional<ID3DuplicateKey> DuplicateKeyByRule(const ID3Frame& frame,
                                                  std::optional<ID3DuplicateKey> key);

}  // namespace tagvale::id3
