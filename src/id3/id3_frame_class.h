// A frame class as data (what `ID3TextFrame::Class()` returns): its name, its parent, how to create a frame of it and
// whether a tag accepts one more. The registry (id3_frame_registry.h) maps
// every frame identifier to one of these; CheckFrameClass and FindFrameAs
// compare them.
#pragma once

#include <memory>

#include "id3/id3_frame_ids.h"

namespace tagvale::id3 {

class ID3Controller;
class ID3Frame;

struct ID3FrameClass {
  // The class name used in messages, e.g. "ID3TextFrame".
  const char* Name;
  // The class it derives from; nullptr for the frame base.
  const ID3FrameClass* Parent;
  // Creates a frame of this class for `id`; nullptr for an abstract class.
  std::unique_ptr<ID3Frame> (*Create)(ID3Controller* controller, ID3FrameID id);
  // The class operation AcceptsNewFrame: whether a frame of `id` may be added
  // to the controller's tag outside reading.
  bool (*AcceptsNewFrame)(const ID3Controller& controller, ID3FrameID id);

  // True for this class and every class derived from it.
  bool InheritsFrom(const ID3FrameClass& other) const {
    for (const ID3FrameClass* c = this; c != nullptr; c = c->Parent) {
      if (c == &other) return true;
    }
    return false;
  }
};

// The Create of a concrete frame class.
template <typename Frame>
std::unique_ptr<ID3Frame> CreateFrameOf(ID3Controller* controller, ID3FrameID id) {
  return std::make_unique<Frame>(controller, id);
}

}  // namespace tagvale::id3
