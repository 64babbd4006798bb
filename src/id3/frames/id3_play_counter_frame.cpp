#include "id3/frames/id3_play_counter_frame.h"

#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

void ID3PlayCounterFrame::SetCounter(std::uint32_t value) {
  if (counter_.SetValue(value)) SizeChanged();
}

std::optional<ID3DuplicateKey> ID3PlayCounterFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

bool ID3PlayCounterFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

}  // namespace tagvale::id3
