/*
 * Owns the frames of a tag in tag order and keeps each frame's link to the list in step with its
 * place there. Frames made from an identifier come through the controller, while finished ones
 * enter by AttachFrame or AppendFrame. Reading, validating, converting and writing all walk this
 * list, and the controller is told when it changes, except during destruction. Raw frames are
 * passed over by validation, purging and the search for duplicates, and survive a conversion only
 * if they were read in the target version.
 */
#include "id3/id3_frames.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "id3/frames/id3_counterpart_conversion.h"
#include "id3/id3_duplicate_key.h"
#include "id3/id3_error.h"
#include "id3/id3_frame.h"
#include "id3/id3_frame_header.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_frame_registry.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

ID3Frames::ID3Frames(ID3FrameOwner* controller) : ID3Base(controller) {}

// A frame's place is the list's business: defined here, so that frames need
// to know nothing of the list.
int ID3Frame::Index() const {
  // A frame outside a list has index -1, which NextFrameOf relies on.
  return container_ ? container_->IndexOfFrame(this) : -1;
}

void ID3Frame::SetIndex(int index) {
  if (container_) container_->MoveFrame(this, index);
}

ID3Frames::~ID3Frames() {
  // Set before clearing, so that the controller gets no call from a list that is being destroyed.
  destroying_ = true;
  ClearFrames();
}

int ID3Frames::IndexOfFrame(const ID3Frame* frame) const {
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    // Only addresses are compared; the frame passed in is not read.
    if (frames_[i].get() == frame) return static_cast<int>(i);
  }
  return -1;
}

ID3Frame* ID3Frames::FrameOfID(ID3FrameID id) const {
  for (const auto& frame : frames_) {
    if (frame->FrameID() == id) return frame.get();
  }
  return nullptr;
}

// The frame passed in is the cursor: null starts at the front, and the end of the search sets it
// to null again. With COMM, TIT2, COMM in the list, successive calls for fiComment give index 0,
// then 2, then false. The cursor must belong to this list, since its index comes from its own
// container.
bool ID3Frames::NextFrameOf(ID3FrameID id, ID3Frame*& frame) const {
  int start = frame == nullptr ? 0 : frame->Index() + 1;
  // A frame that has left its list has index -1, and -1 + 1 would start over at 0; the search ends
  // instead.
  if (frame != nullptr && frame->Index() < 0) start = Count();
  for (int i = start; i < Count(); ++i) {
    if (Items(i)->FrameID() == id) {
      frame = Items(i);
      return true;
    }
  }
  frame = nullptr;
  return false;
}

int ID3Frames::CountFramesOf(ID3FrameID id) const {
  return static_cast<int>(std::count_if(frames_.begin(), frames_.end(),
                                        [id](const auto& f) { return f->FrameID() == id; }));
}

ID3Frame* ID3Frames::AddFrame(ID3FrameID id) {
  if (Controller() == nullptr) RaiseID3Error("No controller specified");
  return Controller()->AddFrame(id);
}

void ID3Frames::CheckFrameClass(const ID3FrameClass* frameClass, ID3FrameID id) const {
  // The match must be exact: a class derived from the expected one is refused too. Without a
  // controller the registry answers directly.
  const ID3FrameClass& expected =
      Controller() != nullptr ? Controller()->FrameClassFor(id) : FrameClassFor(id);
  if (&expected != frameClass) {
    RaiseID3Error("Frame class '" + std::string(frameClass ? frameClass->Name : "") +
                      "' cannot be used to represent frame ID '" + FrameIDToText(id, 4) + "'",
                  ControllerName());
  }
}

void ID3Frames::NotifyListChanged() {
  if (!destroying_ && Controller() != nullptr) {
    Controller()->Notify(neFrameListChanged, nullptr);
  }
}

ID3Frame* ID3Frames::AttachFrame(std::unique_ptr<ID3Frame> frame) {
  // This question is what sets AttachFrame apart from AppendFrame, which adds without asking.
  if (Controller() != nullptr && !Controller()->MayAddFrame(frame->FrameID())) {
    RaiseID3Error("Tag already contains a '" + FrameIDToText(frame->FrameID(), 4) + "' frame");
  }
  return AppendFrame(std::move(frame));
}

ID3Frame* ID3Frames::AppendFrame(std::unique_ptr<ID3Frame> frame) {
  ID3Frame* attached = frame.get();
  frames_.push_back(std::move(frame));
  attached->container_ = this;
  attached->controller_ = Controller();
  NotifyListChanged();
  return attached;
}

std::unique_ptr<ID3Frame> ID3Frames::DetachFrame(ID3Frame* frame) {
  int index = IndexOfFrame(frame);
  if (index < 0) return nullptr;
  std::unique_ptr<ID3Frame> detached = std::move(frames_[static_cast<std::size_t>(index)]);
  frames_.erase(frames_.begin() + index);
  // Ownership passes to the caller. With the link cleared, the frame's Index() is -1 and its
  // SetIndex does nothing.
  detached->container_ = nullptr;
  NotifyListChanged();
  return detached;
}

// Does not notify; the callers do, so that clearing many frames sends one event. The frame is
// destroyed on return, when it is already out of the list.
void ID3Frames::RemoveAt(std::size_t index) {
  std::unique_ptr<ID3Frame> frame = std::move(frames_[index]);
  frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(index));
  frame->container_ = nullptr;
}

void ID3Frames::DeleteFrame(ID3Frame* frame) {
  int index = IndexOfFrame(frame);
  if (index < 0) return;
  RemoveAt(static_cast<std::size_t>(index));
  NotifyListChanged();
}

void ID3Frames::MoveFrame(ID3Frame* frame, int newIndex) {
  int index = IndexOfFrame(frame);
  if (index < 0) return;
  // The new index is the place in the finished list, because the frame is taken out before it is
  // put back. Moving A to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D. The frame was
  // found, so Count() - 1 is at least 0.
  newIndex = std::clamp(newIndex, 0, Count() - 1);
  if (newIndex == index) return;
  std::unique_ptr<ID3Frame> moved = std::move(frames_[static_cast<std::size_t>(index)]);
  frames_.erase(frames_.begin() + index);
  frames_.insert(frames_.begin() + newIndex, std::move(moved));
  NotifyListChanged();
}

void ID3Frames::ClearFrames() {
  // An empty list sends no event. Otherwise frames go from the back, so no removal shifts the
  // others.
  if (frames_.empty()) return;
  while (!frames_.empty()) RemoveAt(frames_.size() - 1);
  NotifyListChanged();
}

void ID3Frames::Reset() {
  ClearFrames();
}

void ID3Frames::PurgeEmptyFrames() {
  // Going backwards, a deletion shifts only frames already looked at. Each deletion notifies on
  // its own.
  for (std::size_t i = frames_.size(); i-- > 0;) {
    ID3Frame* frame = frames_[i].get();
    if (!frame->IsRaw() && frame->IsBlank()) DeleteFrame(frame);
  }
}

bool ID3Frames::IsUniqueInTag(const ID3Frame* frame) const {
  if (frame->IsRaw()) return true;
  int index = IndexOfFrame(frame);
  // A frame not in the list is compared with all of its frames. One in the list is compared only
  // with those before it, so the first of several equal frames counts as unique.
  if (index < 0) index = Count();
  for (int i = 0; i < index; ++i) {
    const ID3Frame* earlier = frames_[static_cast<std::size_t>(i)].get();
    if (earlier->FrameID() == frame->FrameID() && !earlier->IsRaw() &&
        earlier->HasSameKeyAs(*frame)) {
      return false;
    }
  }
  return true;
}

// True means only that duplicates are possible: two COMM frames with different keys give true as
// well, and ValidateFrames then compares the keys.
bool ID3Frames::AnyIdentifierRepeats() const {
  // Only frames of one identifier can duplicate each other: most tags hold
  // each identifier once and need no index of their frames' keys.
  std::bitset<kFrameIDCount> seen;
  for (const auto& frame : frames_) {
    if (frame->IsRaw()) continue;
    const auto id = static_cast<std::size_t>(frame->FrameID());
    if (seen.test(id)) return true;
    seen.set(id);
  }
  return false;
}

bool ID3Frames::ValidateFrames(FrameCheckAction action) {
  // Index-based: a frame's validation may add or drop other frames, which
  // would leave a range's iterators dangling.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    ID3Frame* frame = frames_[i].get();
    // The first frame that fails ends the validation, before duplicates are looked for.
    if (!frame->IsRaw() && !frame->ValidateFrame(action)) return false;
  }
  if (!AnyIdentifierRepeats()) return true;
  // Each later duplicate with the earlier frame it repeats, in tag order.
  std::vector<std::pair<ID3Frame*, ID3Frame*>> duplicates;
  ID3DuplicateIndex index;
  for (const auto& frame : frames_) {
    if (frame->IsRaw()) continue;
    const std::optional<ID3DuplicateKey> key = frame->DuplicateKey();
    // A frame without a key takes no part in the search for duplicates.
    if (!key) continue;
    if (ID3Frame* earlier = index.EarlierOf(frame.get(), frame->FrameID(), *key)) {
      duplicates.emplace_back(frame.get(), earlier);
    }
  }
  if (duplicates.empty()) return true;
  switch (action) {
    case fcaCorrect:
      break;
    case fcaRaise:
      // The call goes to the last duplicate in tag order, not the first.
      duplicates.back().first->FrameError("Frame is a duplicate of another frame in the tag");
    case fcaReport:
      return false;
  }
  // A duplicate's values go to the frame it repeats, so that a second
  // artist or comment text is not lost with it; all of one frame's at once.
  std::vector<ID3Frame*> earlierFrames;
  std::unordered_map<ID3Frame*, std::vector<const ID3Frame*>> laterFrames;
  std::unordered_set<const ID3Frame*> removed;
  for (const auto& [later, earlier] : duplicates) {
    auto& repeats = laterFrames[earlier];
    // The separate vector keeps tag order for the merging, since an unordered_map gives none.
    if (repeats.empty()) earlierFrames.push_back(earlier);
    repeats.push_back(later);
    removed.insert(later);
  }
  // Values must be taken before RemoveFrames, which frees the later frames that laterFrames points
  // to.
  for (ID3Frame* earlier : earlierFrames) earlier->TakeValuesOf(laterFrames[earlier]);
  RemoveFrames(removed);
  return true;
}

void ID3Frames::RemoveFrames(const std::unordered_set<const ID3Frame*>& removed) {
  std::vector<std::unique_ptr<ID3Frame>> kept;
  std::vector<std::unique_ptr<ID3Frame>> freed;
  // Each frame in the set must be in the list, or this unsigned subtraction could wrap around.
  kept.reserve(frames_.size() - removed.size());
  for (auto& frame : frames_) {
    if (removed.contains(frame.get())) {
      frame->container_ = nullptr;
      freed.push_back(std::move(frame));
    } else {
      kept.push_back(std::move(frame));
    }
  }
  frames_ = std::move(kept);
  // The frames are freed only once frames_ is whole again: during the loop it holds moved-out null
  // pointers.
  freed.clear();
  NotifyListChanged();
}

void ID3Frames::Assign(const ID3Base* source) {
  const auto* other = dynamic_cast<const ID3Frames*>(source);
  if (other == nullptr) {
    ID3Base::Assign(source);
    return;
  }
  // Clearing first would empty the source when a list is assigned to itself.
  if (other == this) return;
  ClearFrames();
  for (const auto& sourceFrame : other->frames_) {
    ID3Frame* frame = Controller()->AddFrameAsCopy(sourceFrame->FrameID());
    if (frame == nullptr) continue;
    frame->SetFrameName(sourceFrame->FrameName());
    frame->Assign(sourceFrame.get());
  }
}

void ID3Frames::ReadFromStream(ID3Stream& stream, ID3Version version, bool unsynchronised) {
  ID3FrameOwner* controller = Controller();
  if (controller == nullptr) RaiseID3Error("No controller specified");
  if (version != ive2_2 && version != ive2_3 && version != ive2_4) {
    RaiseID3Error("Unknown version", ControllerName());
  }
  // The tag's flag reaches the frames for ID3v2.4 only; for the older versions it is passed on as
  // false.
  const bool tagUnsynchronised = version == ive2_4 && unsynchronised;
  // Where a body unsynchronised on its own is resynchronised.
  ID3Stream scratch;
  const int idLength = FrameIDLength(version);
  const int minHeader = FrameHeaderSize(version);
  int frameCount = 0;
  readEnd_ = stream.Position();
  while (stream.BytesLeft() >= minHeader) {
    // Noted before the ID is read, so that when padding or a malformed ID ends the loop, readEnd_
    // stays at the start of those bytes.
    readEnd_ = stream.Position();
    ID3FrameHeader frameHeader;
    frameHeader.ID.resize(static_cast<std::size_t>(idLength));
    if (stream.Read(frameHeader.ID.data(), frameHeader.ID.size()) != frameHeader.ID.size()) break;
    ID3FrameID id = FrameIDFromText(frameHeader.ID);
    if (id == fiErrorFrame || id == fiPaddingFrame) break;
    if (!ReadFrameHeader(stream, version, frameHeader)) continue;
    // Checked before the frame is made, so a tag full of tiny frames cannot grow the list past the
    // limit.
    if (++frameCount > kMaxFrameCount) RaiseID3Error("Too many frames", ControllerName());
    // Such a frame is read as empty: writing the tag back would lose what
    // it holds.
    if (!stream.CanRead(frameHeader.DataSize)) {
      controller->NoteTagDamage("Frame " + frameHeader.ID + " extends past the end of the tag");
    }
    std::int64_t bodyStart = stream.Position();
    ID3Frame* frame = controller->AddFrame(id);
    if (frame == nullptr) {
      // Skips the body, so that the next round starts at the following header.
      stream.Seek(bodyStart + frameHeader.DataSize);
      continue;
    }
    try {
      frame->SetFrameName(frameHeader.ID);
    } catch (const ID3Error&) {
      // A three-character identifier of a frame that has none in ID3v2.3
      // (or the reverse) keeps the identifier it has in the table.
    }
    frame->ReadFrame(stream, scratch, frameHeader, version, tagUnsynchronised);
    readEnd_ = stream.Position();
  }
}

bool ID3Frames::WriteFrames(ID3Stream& stream, ID3Version version, bool unsynchronise) {
  bool anyWritten = false;
  bool everyUnsynchronised = true;
  // Where a body is unsynchronised before it is copied after its header.
  ID3Stream scratch;
  for (const auto& frame : frames_) {
    std::int64_t before = stream.Position();
    frame->WriteFrame(stream, scratch, version, unsynchronise);
    // A frame that wrote nothing has no say in the result.
    if (stream.Position() == before) continue;
    anyWritten = true;
    if (!unsynchronise ||
        (frame->IsRaw() && !frame->Flags().Contains(fhfUnsynchronisationApplied))) {
      everyUnsynchronised = false;
    }
  }
  // True needs at least one frame written and all written ones unsynchronised. One raw frame
  // without its flag makes it false, and so does an empty list.
  return anyWritten && everyUnsynchronised;
}

void ID3Frames::ConvertToVersion(ID3Version version) {
  if (version != ive2_2 && version != ive2_3 && version != ive2_4) {
    RaiseID3Error("Version not supported", ControllerName());
  }
  for (std::size_t i = frames_.size(); i-- > 0;) {
    ID3Frame* frame = frames_[i].get();
    if (!frame->IsRaw()) frame->ConvertToVersion(version);
  }
  // Runs before the frames the version lacks are deleted, while their values can still be read:
  // TYER has to be there when TDRC is made for ID3v2.4.
  if (Controller() != nullptr) ConvertCounterparts(*Controller(), version);
  for (std::size_t i = frames_.size(); i-- > 0;) {
    ID3Frame* frame = frames_[i].get();
    bool allowed =
        frame->IsRaw() ? frame->RawVersion() == version : frame->AllowedInVersion(version);
    if (!allowed) DeleteFrame(frame);
  }
}

}  // namespace tagvale::id3
