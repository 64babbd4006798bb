// The tag component's pictures (Images): the picture objects (Pictures) and
// the descriptions (Infos) of the tag's picture frames, one per picture type.
#pragma once

#include "id3/tag/id3_persistent.h"
#include "id3/tag/id3_pictures.h"
#include "id3/tag/id3_pictures_desc.h"

namespace tagvale::id3 {

class ID3Images : public ID3Persistent {
 public:
  explicit ID3Images(ID3Tag& tag) : ID3Persistent(tag), pictures_(tag), infos_(tag) {}

  ID3Pictures& Pictures() { return pictures_; }
  ID3PicturesDesc& Infos() { return infos_; }
  const ID3PicturesDesc& Infos() const { return infos_; }

  void ActiveChanged(bool active) override { pictures_.ActiveChanged(active); }

 private:
  ID3Pictures pictures_;
  ID3PicturesDesc infos_;
};

}  // namespace tagvale::id3
