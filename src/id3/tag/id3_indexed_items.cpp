/*
 * Stores a new index, capped at the last item; with no items a larger value becomes -1.
 */
#include "id3/tag/id3_indexed_items.h"

#include <algorithm>

namespace tagvale::id3 {

void ID3IndexedItems::SetItemIndex(int value) {
  if (value != itemIndex_) itemIndex_ = std::min(value, ItemCount() - 1);
}

}  // namespace tagvale::id3
