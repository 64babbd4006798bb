/*
 * Turns the kept index into a frame by walking the tag's frames of one kind on each call.
 */
#include "id3/tag/id3_indexed_frames.h"

#include <algorithm>

#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {

int ID3IndexedFrames::ItemCount() const {
  return Tag().Active() ? Tag().Frames().CountFramesOf(id_) : 0;
}

int ID3IndexedFrames::ItemIndex() {
  // The lowered index is stored: with index 5 and 3 frames it becomes 2, and stays 2 if frames are
  // added later.
  KeepItemIndex(Tag().Active() ? std::min(KeptItemIndex(), ItemCount() - 1) : -1);
  return KeptItemIndex();
}

ID3Frame* ID3IndexedFrames::CurrentFrame() {
  int index = ItemIndex();
  if (index < 0) return nullptr;
  ID3Frame* frame = nullptr;
  for (int i = 0; i <= index; ++i) {
    if (!Tag().Frames().NextFrameOf(id_, frame)) return nullptr;
  }
  return frame;
}

}  // namespace tagvale::id3
