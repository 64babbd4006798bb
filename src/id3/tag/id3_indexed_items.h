// Base of the property objects that show one item of several, the one at
// ItemIndex counting from 0: a frame of a kind a tag may hold many of
// (ID3IndexedFrames), an entry of the IPLS frame (ID3Ipl).
#pragma once

#include "id3/tag/id3_persistent.h"

namespace tagvale::id3 {

class ID3IndexedItems : public ID3Persistent {
 public:
  virtual int ItemCount() const = 0;
  // A new value is kept, lowered to ItemCount - 1 when it is larger.
  void SetItemIndex(int value);

 protected:
  explicit ID3IndexedItems(ID3Tag& tag) : ID3Persistent(tag) {}

  // The index as kept, before any check against the items there are.
  int KeptItemIndex() const { return itemIndex_; }
  void KeepItemIndex(int value) { itemIndex_ = value; }

 private:
  int itemIndex_ = 0;
};

}  // namespace tagvale::id3
