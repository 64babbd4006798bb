/*
 * Presents the tag's frames of one identifier as a list with a current index, which is clamped
 * again at each use because frames can disappear in between.
 */
#include "id3/id3_indexed_frames.h"

#include <algorithm>

#include "id3/id3_tag.h"

namespace tagvale::id3 {

int ID3IndexedFrames::ItemCount() const {
  return Tag().Active() ? Tag().CountFramesOf(id_) : 0;
}

int ID3IndexedFrames::ItemIndex() {
  if (Tag().Active()) {
    itemIndex_ = std::min(itemIndex_, ItemCount() - 1);
  } else {
    itemIndex_ = -1;
  }
  return itemIndex_;
}

void ID3IndexedFrames::SetItemIndex(int value) {
  if (value != itemIndex_) itemIndex_ = std::min(value, ItemCount() - 1);
}

ID3Frame* ID3IndexedFrames::CurrentFrame() {
  int index = ItemIndex();
  if (index < 0) return nullptr;
  ID3Frame* frame = nullptr;
  // The walk starts from nullptr, so index 2 takes three steps.
  for (int i = 0; i <= index; ++i) {
    if (!Tag().NextFrameOf(id_, frame)) return nullptr;
  }
  return frame;
}

}  // namespace tagvale::id3
