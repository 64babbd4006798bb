// Base of the property objects that show one frame of a kind a tag may
// hold many of (UserDefinedText for TXXX, UserDefinedWeb for WXXX): the
// frame at ItemIndex, counting from 0 in tag order. These objects read and
// change that frame but never add or remove one.
#pragma once

#include "id3/id3_frame_ids.h"
#include "id3/tag/id3_indexed_items.h"

namespace tagvale::id3 {

class ID3Frame;

class ID3IndexedFrames : public ID3IndexedItems {
 public:
  // The number of frames of the kind; 0 on a closed tag.
  int ItemCount() const override;
  // On an open tag the index kept is first lowered to ItemCount - 1 when it
  // is larger; on a closed tag it becomes -1. Then it is the answer.
  int ItemIndex();

 protected:
  ID3IndexedFrames(ID3Tag& tag, ID3FrameID id) : ID3IndexedItems(tag), id_(id) {}

  // The frame at ItemIndex; nullptr on a closed tag, for a negative index and
  // for an index past the frames of the kind.
  ID3Frame* CurrentFrame();

 private:
  ID3FrameID id_;
};

}  // namespace tagvale::id3
