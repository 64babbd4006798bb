/*
 * Looks up the first frame of an identifier and accepts it only if its class fits, which is what
 * makes the static_cast in the header's templates valid. The adding variant tries that lookup
 * first.
 */
#include "id3/tag/id3_frame_access.h"

#include "id3/id3_controller.h"
#include "id3/id3_error.h"
#include "id3/id3_frame.h"

namespace tagvale::id3 {

ID3Frame* FindFrameAs(const ID3FrameClass& frameClass, const ID3Controller* controller,
                      ID3FrameID id) {
  if (controller == nullptr || !controller->Active()) return nullptr;
  ID3Frame* frame = controller->Frames().FrameOfID(id);
  if (frame == nullptr || !frame->FrameClass().InheritsFrom(frameClass)) return nullptr;
  return frame;
}

ID3Frame* FindOrAddFrameAs(const ID3FrameClass& frameClass, ID3Controller* controller,
                           ID3FrameID id) {
  if (controller == nullptr) RaiseID3Error("No controller specified");
  if (ID3Frame* frame = FindFrameAs(frameClass, controller, id)) return frame;
  // Checked before adding, so a class that does not belong to `id` leaves no new frame behind.
  controller->Frames().CheckFrameClass(&frameClass, id);
  return controller->Frames().AddFrame(id);
}

}  // namespace tagvale::id3
