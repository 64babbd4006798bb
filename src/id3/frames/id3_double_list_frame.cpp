/*
 * Hooks the entry list's change callback to SizeChanged, so edits made directly on the list still
 * reach the frame that owns it.
 */
#include "id3/frames/id3_double_list_frame.h"

#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

ID3DoubleListFrame::ID3DoubleListFrame(ID3FrameOwner* controller, ID3FrameID id)
    : ID3FieldFrame(controller, id) {
  entries_.Entries.SetOnChange([this] { SizeChanged(); });
}

std::optional<ID3DuplicateKey> ID3DoubleListFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

}  // namespace tagvale::id3
