// A frame class as data (what `ID3TextFrame::Class()` returns): its name, its parent, how to create
// a frame of it and whether a tag accepts one more. The registry (id3_frame_registry.h) maps every
// frame identifier to one of these; CheckFrameClass and FindFrameAs compare them.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "id3/id3_frame_ids.h"

namespace tagvale::id3 {

class ID3FrameOwner;
class ID3Stream;
class ID3Frame;

struct ID3FrameClass {
  // The class name used in messages, e.g. "ID3TextFrame".
  const char* Name;
  // What the tag report calls frames of the class ("text", "picture"); the
  // kind a class declares as kReportKind, or its parent's.
  const char* ReportKind;
  // The class it derives from; nullptr for the frame base.
  const ID3FrameClass* Parent;
  // Creates a frame of this class for `id`; nullptr for an abstract class.
  std::unique_ptr<ID3Frame> (*Create)(ID3FrameOwner* controller, ID3FrameID id);
  // The class operation AcceptsNewFrame: whether a frame of `id` may be added
  // to the controller's tag outside reading.
  bool (*AcceptsNewFrame)(const ID3FrameOwner& controller, ID3FrameID id);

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
std::unique_ptr<ID3Frame> CreateFrameOf(ID3FrameOwner* controller, ID3FrameID id) {
  return std::make_unique<Frame>(controller, id);
}

// The base every frame class derives through: `Frame` derives from `Parent`
// and gets its descriptor and constructors here. Frame declares its name
// (kClassName); the class operation AcceptsNewFrame is the nearest one
// declared in Frame or its parents. An abstract Frame creates no frames.
template <typename Frame, typename Parent>
class ID3FrameBase : public Parent {
 public:
  static const ID3FrameClass& Class() {
    static const ID3FrameClass frameClass{Frame::kClassName, ReportKindOf(), &Parent::Class(),
                                          Creator(), &Frame::AcceptsNewFrame};
    return frameClass;
  }

  // A frame of class Frame for `id`, which must belong to it.
  ID3FrameBase(ID3FrameOwner* controller, ID3FrameID id) : Parent(Class(), controller, id) {}

 protected:
  // A frame of `frameClass`, a class derived from Frame.
  ID3FrameBase(const ID3FrameClass& frameClass, ID3FrameOwner* controller, ID3FrameID id)
      : Parent(frameClass, controller, id) {}

 private:
  static const char* ReportKindOf() {
    if constexpr (requires { Frame::kReportKind; }) {
      return Frame::kReportKind;
    } else {
      return Parent::Class().ReportKind;
    }
  }
  static constexpr auto Creator() {
    if constexpr (std::is_abstract_v<Frame>) {
      return decltype(ID3FrameClass::Create){nullptr};
    } else {
      return &CreateFrameOf<Frame>;
    }
  }
};

}  // namespace tagvale::id3
