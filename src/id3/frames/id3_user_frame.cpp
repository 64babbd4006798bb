#include "id3/frames/id3_user_frame.h"

#include "id3/frames/id3_frame_fields.h"

namespace tagvale::id3 {

void ID3UserFrame::SetValue(const std::string& value) {
  if (value_.SetAnsi(value)) SizeChanged();
}

void ID3UserFrame::SetValueW(const std::u16string& value) {
  if (value_.SetWide(value)) SizeChanged();
}

void ID3UserFrame::SetDescription(const std::string& value) {
  if (StorePairAnsi(description_.Value, value)) SizeChanged();
}

void ID3UserFrame::SetDescriptionW(const std::u16string& value) {
  if (StorePairWide(description_.Value, value)) SizeChanged();
}

bool ID3UserFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

}  // namespace tagvale::id3
