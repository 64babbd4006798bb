/*
 * Reads and writes descriptions straight on the picture frames, keeping no copy.
 */
#include "id3/tag/id3_pictures_desc.h"

#include "id3/tag/id3_picture_lookup.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {

std::string ID3PicturesDesc::Description(ID3PictureType type) const {
  ID3PictureFrame* frame = FindPictureFrame(Tag(), type);
  return frame ? frame->Description() : std::string();
}

void ID3PicturesDesc::SetDescription(ID3PictureType type, const std::string& value) {
  // Tested before FindOrAddPictureFrame, which goes on to add a frame when its search finds none,
  // as it would on a closed tag.
  if (!Tag().Active()) return;
  FindOrAddPictureFrame(Tag(), type)->SetDescription(value);
}

}  // namespace tagvale::id3
