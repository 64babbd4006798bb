#include "id3/frames/id3_url_user_frame.h"

#include "id3/frames/id3_frame_fields.h"

namespace tagvale::id3 {

void ID3URLUserFrame::SetDescription(const std::string& value) {
  if (StorePairAnsi(description_.Value, value)) SizeChanged();
}

void ID3URLUserFrame::SetDescriptionW(const std::u16string& value) {
  if (StorePairWide(description_.Value, value)) SizeChanged();
}

void ID3URLUserFrame::SetURL(const std::string& value) {
  if (StoreIfChanged(url_.Value, value)) SizeChanged();
}

bool ID3URLUserFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

}  // namespace tagvale::id3
