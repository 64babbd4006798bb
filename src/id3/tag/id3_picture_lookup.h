// How the picture property objects find the tag's picture of a type.
#pragma once

#include "id3/frames/id3_picture_frame.h"

namespace tagvale::id3 {

class ID3Controller;

// The first APIC frame of `type` in tag order; nullptr on a closed tag or
// when there is none.
ID3PictureFrame* FindPictureFrame(const ID3Controller& controller, ID3PictureType type);
// FindPictureFrame, else a new APIC frame of `type`.
ID3PictureFrame* FindOrAddPictureFrame(ID3Controller& controller, ID3PictureType type);

}  // namespace tagvale::id3
