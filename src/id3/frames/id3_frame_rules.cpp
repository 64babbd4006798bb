/*
 * Turns the Multiplicity of an identifier's table row into two answers, whether a frame may be
 * added and what key marks duplicates. Kept refuses new frames, yet gives those already present no
 * key.
 */
#include "id3/frames/id3_frame_rules.h"

#include "id3/id3_frame.h"
#include "id3/id3_frame_owner.h"

namespace tagvale::id3 {

bool AcceptsNewFrameByRule(const ID3FrameOwner& controller, ID3FrameID id) {
  switch (FrameRow(id).Multiplicity) {
    case ID3FrameMultiplicity::OnePerTag:
      return !controller.HasFrameOf(id);
    case ID3FrameMultiplicity::Keyed:
      return true;
    case ID3FrameMultiplicity::Kept:
      return false;
  }
  // Reached only by a value outside the cases above, which is then handled like Kept.
  return false;
}

std::optional<ID3DuplicateKey> DuplicateKeyByRule(const ID3Frame& frame,
                                                  std::optional<ID3DuplicateKey> key) {
  switch (FrameRow(frame.FrameID()).Multiplicity) {
    case ID3FrameMultiplicity::OnePerTag:
      return ID3DuplicateKey{};
    case ID3FrameMultiplicity::Keyed:
      return key;
    case ID3FrameMultiplicity::Kept:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tagvale::id3
