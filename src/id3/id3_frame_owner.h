// What a frame and the frame list ask of the tag they belong to: its name
// for messages, the frame class of an identifier, the other frames, the
// component names of frames, and news of a change. The controller answers;
// frames see only this, so that they need nothing above them.
#pragma once

#include <string>

#include "id3/id3_frame_ids.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

struct ID3FrameClass;
class ID3Frame;
class ID3Frames;

// The events of Notify.
enum ID3NotifyEvent {
  neFrameChanged = 0,      // a frame's content changed
  neUpdateEnded = 1,       // a read or write ended
  neFrameListChanged = 2,  // a frame was attached, detached, moved, or all were freed
};

class ID3FrameOwner {
 public:
  // The component name, put in front of error messages.
  virtual const std::string& Name() const = 0;
  // The class that represents `id` (the registry).
  virtual const ID3FrameClass& FrameClassFor(ID3FrameID id) const = 0;
  virtual void Notify(ID3NotifyEvent event, ID3Frame* frame) = 0;

  // The frames of the tag (ID3Frames, the frame list).
  virtual ID3Frames& Frames() = 0;
  virtual const ID3Frames& Frames() const = 0;
  // The first frame of `id`, nullptr when none.
  virtual ID3Frame* FrameOfID(ID3FrameID id) const = 0;
  virtual bool HasFrameOf(ID3FrameID id) const = 0;
  // Whether a frame of `id` may be added now: always while reading,
  // otherwise what the class of `id` says.
  virtual bool MayAddFrame(ID3FrameID id) const = 0;
  // A new frame of `id` appended to the tag; nullptr while reading when it
  // cannot be made. The copy skips asking the frame's class.
  virtual ID3Frame* AddFrame(ID3FrameID id) = 0;
  virtual ID3Frame* AddFrameAsCopy(ID3FrameID id) = 0;

  // Whether the tag is being read (frames then keep what they read as it is).
  virtual bool Reading() const = 0;
  // The tag version whose layout frame bodies are read or written in.
  virtual ID3Version LayoutVersion() const = 0;
  // A reason the tag read must not be written back; the first one is kept.
  virtual void NoteTagDamage(const std::string& reason) = 0;

  // Frames' component names, unique in the tag while registered.
  virtual void RegisterFrameName(const std::string& name) = 0;
  virtual void ReleaseFrameName(const std::string& name) = 0;

 protected:
  ~ID3FrameOwner() = default;
};

}  // namespace tagvale::id3
