#include "id3/tag/id3_pictures.h"

#include <utility>

#include "id3/tag/id3_picture_lookup.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {

namespace {

// The MIME type of each image kind. Each one names its kind, so that a
// picture stored through the component is read back from the frame into a
// picture object of the same kind.
constexpr std::pair<ID3ImageKind, const char*> kImageMIMETypes[] = {
    {ID3ImageKind::JPEG, "image/jpeg"},  {ID3ImageKind::PNG, "image/png"},
    {ID3ImageKind::GIF, "image/gif"},    {ID3ImageKind::BMP, "image/bitmap"},
    {ID3ImageKind::ICO, "image/x-icon"}, {ID3ImageKind::TIFF, "image/tiff"},
};

// Sets a flag for the life of a scope, also when it is left by an error.
class FlagSetter {
 public:
  explicit FlagSetter(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagSetter() { flag_ = false; }
  FlagSetter(const FlagSetter&) = delete;
  FlagSetter& operator=(const FlagSetter&) = delete;

 private:
  bool& flag_;
};

}  // namespace

std::string MIMETypeOfImage(ID3ImageKind kind) {
  for (const auto& [imageKind, mimeType] : kImageMIMETypes) {
    if (imageKind == kind) return mimeType;
  }
  return "image/";
}

ID3Pictures::ID3Pictures(ID3Tag& tag) : ID3Persistent(tag) {
  for (int type = 0; type < kPictureTypeCount; ++type) {
    pictures_[type].SetOnChange(
        [this, type] { PictureChanged(static_cast<ID3PictureType>(type)); });
  }
}

ID3Picture& ID3Pictures::Picture(ID3PictureType type) {
  if (stale_) ReloadPictures();
  return pictures_.at(type);
}

void ID3Pictures::SetPicture(ID3PictureType type, const ID3Picture& picture) {
  Picture(type).Assign(picture);
}

void ID3Pictures::ActiveChanged(bool active) {
  if (active) {
    stale_ = true;
  } else {
    ClearPictures();
  }
}

void ID3Pictures::PictureChanged(ID3PictureType type) {
  if (updating_ || !Tag().Active()) return;
  ID3PictureFrame* frame = FindOrAddPictureFrame(Tag(), type);
  const ID3Picture& picture = pictures_[type];
  frame->Assign(picture);
  if (!picture.Empty()) frame->SetMIMEType(MIMETypeOfImage(picture.Kind()));
}

void ID3Pictures::ReloadPictures() {
  FlagSetter updating(updating_);
  for (int type = 0; type < kPictureTypeCount; ++type) {
    ID3PictureFrame* frame = FindPictureFrame(Tag(), static_cast<ID3PictureType>(type));
    if (frame != nullptr) {
      frame->AssignTo(pictures_[type]);
    } else {
      pictures_[type].Clear();
    }
  }
  stale_ = false;
}

void ID3Pictures::ClearPictures() {
  FlagSetter updating(updating_);
  for (ID3Picture& picture : pictures_) picture.Clear();
  stale_ = false;
}

}  // namespace tagvale::id3
