// The descriptions of the tag's pictures (Images.Infos): one property per
// picture type, the 8-bit description of the tag's first picture of that
// type. Writing adds a picture frame of the type when the tag has none; on
// a closed tag reads give the empty text and writes are ignored.
#pragma once

#include <string>

#include "id3/frames/id3_picture_frame.h"
#include "id3/tag/id3_persistent.h"
#include "id3/tag/id3_picture_types.h"

namespace tagvale::id3 {

#define TAGVALE_ID3_PICTURE_DESCRIPTION_ACCESSORS(Name) \
  std::string Name() const {                            \
    return Description(pt##Name);                       \
  }                                                     \
  void Set##Name(const std::string& value) {            \
    SetDescription(pt##Name, value);                    \
  }

class ID3PicturesDesc : public ID3Persistent {
 public:
  explicit ID3PicturesDesc(ID3Tag& tag) : ID3Persistent(tag) {}

  // Other(), SetOther(), CoverFront(), SetCoverFront(), ... one pair per type.
  TAGVALE_ID3_PICTURE_TYPES(TAGVALE_ID3_PICTURE_DESCRIPTION_ACCESSORS)

  std::string Description(ID3PictureType type) const;
  void SetDescription(ID3PictureType type, const std::string& value);
};

#undef TAGVALE_ID3_PICTURE_DESCRIPTION_ACCESSORS

}  // namespace tagvale::id3
