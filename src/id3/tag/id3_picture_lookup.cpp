/*
 * Searches the picture frames in tag order for one picture type, and adds a frame only when that
 * search fails.
 */
#include "id3/tag/id3_picture_lookup.h"

#include "id3/id3_controller.h"

namespace tagvale::id3 {

ID3PictureFrame* FindPictureFrame(const ID3Controller& controller, ID3PictureType type) {
  if (!controller.Active()) return nullptr;
  // Starting from nullptr makes NextFrameOf begin at the first frame.
  ID3Frame* frame = nullptr;
  while (controller.Frames().NextFrameOf(fiPicture, frame)) {
    auto* picture = dynamic_cast<ID3PictureFrame*>(frame);
    if (picture != nullptr && picture->PictureType() == type) return picture;
  }
  return nullptr;
}

ID3PictureFrame* FindOrAddPictureFrame(ID3Controller& controller, ID3PictureType type) {
  if (ID3PictureFrame* picture = FindPictureFrame(controller, type)) return picture;
  auto& picture = dynamic_cast<ID3PictureFrame&>(*controller.Frames().AddFrame(fiPicture));
  // The type must be set here, or the next search for `type` would not find this frame.
  picture.SetPictureType(type);
  return &picture;
}

}  // namespace tagvale::id3
