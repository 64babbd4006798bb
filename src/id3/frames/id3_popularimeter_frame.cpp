#include "id3/frames/id3_popularimeter_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

void ID3PopularimeterFrame::SetRating(std::uint8_t value) {
  if (StoreIfChanged(rating_.Value, value)) SizeChanged();
}

void ID3PopularimeterFrame::SetCounter(std::uint32_t value) {
  if (counter_.SetValue(value)) SizeChanged();
}

void ID3PopularimeterFrame::SetEMailAddress(const std::string& value) {
  if (StoreIfChanged(eMailAddress_.Value, value)) SizeChanged();
}

std::optional<ID3DuplicateKey> ID3PopularimeterFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, FieldsDuplicateKey(eMailAddress_.Value));
}

bool ID3PopularimeterFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

}  // namespace tagvale::id3
