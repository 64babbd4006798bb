// How property objects reach a frame of a given class: find the tag's frame
// of an identifier, or add it when there is none.
#pragma once

#include "id3/id3_frame_class.h"
#include "id3/id3_frame_ids.h"

namespace tagvale::id3 {

class ID3Controller;
class ID3Frame;

// The tag's first frame of `id` when the controller is open and that frame
// is of `frameClass` or a class derived from it; nullptr otherwise. Never
// creates a frame.
ID3Frame* FindFrameAs(const ID3FrameClass& frameClass, const ID3Controller* controller,
                      ID3FrameID id);

// FindFrameAs, else a new frame of `id` after checking that `frameClass` is
// the class of `id`. "No controller specified" without a controller;
// "Controller is not active" when it is not open.
ID3Frame* FindOrAddFrameAs(const ID3FrameClass& frameClass, ID3Controller* controller,
                           ID3FrameID id);

// The same for a frame type with its class descriptor (Frame::Class()).
template <typename Frame>
Frame* FindFrameAs(const ID3Controller* controller, ID3FrameID id) {
  return static_cast<Frame*>(FindFrameAs(Frame::Class(), controller, id));
}

template <typename Frame>
Frame* FindOrAddFrameAs(ID3Controller* controller, ID3FrameID id) {
  return static_cast<Frame*>(FindOrAddFrameAs(Frame::Class(), controller, id));
}

}  // namespace tagvale::id3
