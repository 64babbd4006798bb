// The tag's pictures as picture objects (Images.Pictures): one per picture
// type, mirroring the tag's first picture frame of that type. Changing a
// picture object of an open tag changes that frame (added when missing): an
// image gives the frame its bytes and the MIME type of its kind, an empty
// picture clears the frame. The objects are refilled from the frames after
// each opening of the tag, when they are first used (so that opening a tag
// writes no picture files), and emptied when it closes.
#pragma once

#include <array>
#include <string>

#include "id3/frames/id3_picture_frame.h"
#include "id3/id3_picture.h"
#include "id3/tag/id3_persistent.h"
#include "id3/tag/id3_picture_types.h"

namespace tagvale::id3 {

// The MIME type a picture frame gets for an image of `kind`: "image/jpeg",
// "image/png", "image/gif", "image/bitmap", "image/x-icon", "image/tiff".
std::string MIMETypeOfImage(ID3ImageKind kind);

#define TAGVALE_ID3_PICTURE_ACCESSORS(Name)   \
  ID3Picture& Name() {                        \
    return Picture(pt##Name);                 \
  }                                           \
  void Set##Name(const ID3Picture& picture) { \
    SetPicture(pt##Name, picture);            \
  }

class ID3Pictures : public ID3Persistent {
 public:
  explicit ID3Pictures(ID3Tag& tag);

  // Other(), SetOther(), CoverFront(), SetCoverFront(), ... one pair per type.
  TAGVALE_ID3_PICTURE_TYPES(TAGVALE_ID3_PICTURE_ACCESSORS)

  // The picture object of `type`, always the same one.
  ID3Picture& Picture(ID3PictureType type);
  // Copies `picture` into the picture object of `type`.
  void SetPicture(ID3PictureType type, const ID3Picture& picture);

  void ActiveChanged(bool active) override;

 private:
  void PictureChanged(ID3PictureType type);
  void ReloadPictures();
  void ClearPictures();

  std::array<ID3Picture, kPictureTypeCount> pictures_;
  // Set while the objects are filled from the frames: their changes then
  // reach no frame.
  bool updating_ = false;
  // Set when the tag was opened and the objects are not refilled yet.
  bool stale_ = false;
};

#undef TAGVALE_ID3_PICTURE_ACCESSORS

}  // namespace tagvale::id3
