// The frame container: the tag's frames in
// order, their lookup, reading and writing, and the clean-up rules (blank
// frames, duplicates, version conversion). It owns its frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "id3/id3_base.h"
#include "id3/id3_frame_ids.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Frame;
class ID3Stream;
struct ID3FrameClass;

class ID3Frames : public ID3Base {
 public:
  // Hostile input: a tag with more frames than this fails
  // to open with ID3Error rather than filling memory; real tags hold a few
  // hundred at most (chapters included).
  static constexpr int kMaxFrameCount = 16384;

  explicit ID3Frames(ID3FrameOwner* controller);
  ~ID3Frames() override;

  int Count() const { return static_cast<int>(frames_.size()); }
  ID3Frame* Items(int index) const { return frames_.at(static_cast<std::size_t>(index)).get(); }
  int IndexOfFrame(const ID3Frame* frame) const;
  // The first frame of `id` in list order, nullptr when none.
  ID3Frame* FrameOfID(ID3FrameID id) const;
  // The next frame of `id` after `frame` in list order (nullptr: the first);
  // false and nullptr when there is none, or `frame` is in no list.
  bool NextFrameOf(ID3FrameID id, ID3Frame*& frame) const;
  int CountFramesOf(ID3FrameID id) const;
  bool HasFrameOf(ID3FrameID id) const { return FrameOfID(id) != nullptr; }

  // A new frame of the class of `id`, named and appended by the tag
  // (ID3FrameOwner::AddFrame): "Controller is not active" when the tag is
  // neither open nor being read, "Tag already contains a '<ID>' frame" when
  // the class allows no further one.
  ID3Frame* AddFrame(ID3FrameID id);
  // Raises "Frame class '<class>' cannot be used to represent frame ID '<ID>'"
  // (named by the tag) when `frameClass` is not the class of `id`.
  void CheckFrameClass(const ID3FrameClass* frameClass, ID3FrameID id) const;

  // Appends the frame when MayAddFrame allows it, else raises "Tag already
  // contains a '<ID>' frame"; Notify(2).
  ID3Frame* AttachFrame(std::unique_ptr<ID3Frame> frame);
  // Appends without asking MayAddFrame; Notify(2).
  ID3Frame* AppendFrame(std::unique_ptr<ID3Frame> frame);
  // Removes the frame from the list and hands it over; Notify(2).
  std::unique_ptr<ID3Frame> DetachFrame(ID3Frame* frame);
  // Removes and frees the frame.
  void DeleteFrame(ID3Frame* frame);
  // Moves to `newIndex`, clamped to the list; Notify(2) when it moved.
  void MoveFrame(ID3Frame* frame, int newIndex);
  // Frees every frame, last first; Notify(2) when there were any.
  void ClearFrames();
  // Frees every blank frame, last first.
  void PurgeEmptyFrames();
  // Runs every frame's ValidateFrame, then finds the duplicates (frames
  // whose key an earlier frame has, in one pass). With fcaCorrect each gives
  // its values to the earlier frame (TakeValuesOf) and is removed; fcaRaise
  // raises for the last one, fcaReport answers false.
  bool ValidateFrames(FrameCheckAction action);
  // True when no earlier frame of the same identifier has the same key.
  bool IsUniqueInTag(const ID3Frame* frame) const;

  void Assign(const ID3Base* source) override;
  // Reads the frames of a tag of `version` from `stream`, the tag's bytes
  // after its header and extended header (unsynchronisation of the whole
  // tag already removed); `unsynchronised` is the tag header's flag, which
  // in ID3v2.4 makes every frame unsynchronised.
  void ReadFromStream(ID3Stream& stream, ID3Version version, bool unsynchronised);
  // Where in the tag stream the frames ReadFromStream read end (padding or
  // whatever stopped the reading follows).
  std::int64_t ReadEnd() const { return readEnd_; }
  // Writes every frame for `version` to `stream`; with `unsynchronise`
  // (ID3v2.4) every frame is unsynchronised. The result: whether every frame
  // written is unsynchronised (and at least one was written).
  bool WriteFrames(ID3Stream& stream, ID3Version version, bool unsynchronise);
  void Reset() override;
  void ConvertToVersion(ID3Version version) override;

  auto begin() const { return frames_.begin(); }
  auto end() const { return frames_.end(); }

  // Copies every frame of another container (nullptr: Reset).: freeing frames then notifies nobody.
  void SetDestroying() { destroying_ = true; }

 private:
  void NotifyListChanged();
  void RemoveAt(std::size_t index);
  // Frees the frames in `removed` in one pass over the list.
  void RemoveFrames(const std::unordered_set<const ID3Frame*>& removed);
  // Whether two frames that are not raw have one identifier.
  bool AnyIdentifierRepeats() const;

  std::vector<std::unique_ptr<ID3Frame>> frames_;
  std::int64_t readEnd_ = 0;
  bool destroying_ = false;
};

}  // namespace tagvale::id3
