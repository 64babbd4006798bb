#include "id3/frames/id3_general_obj_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

void ID3GeneralObjFrame::SetContentDescription(const std::string& value) {
  if (StorePairAnsi(contentDescription_.Value, value)) SizeChanged();
}

void ID3GeneralObjFrame::SetContentDescriptionW(const std::u16string& value) {
  if (StorePairWide(contentDescription_.Value, value)) SizeChanged();
}

void ID3GeneralObjFrame::SetMIMEType(const std::string& value) {
  if (StoreIfChanged(mimeType_.Value, value)) SizeChanged();
}

void ID3GeneralObjFrame::SetFileName(const std::string& value) {
  if (StorePairAnsi(fileName_.Value, value)) SizeChanged();
}

void ID3GeneralObjFrame::SetFileNameW(const std::u16string& value) {
  if (StorePairWide(fileName_.Value, value)) SizeChanged();
}

std::optional<ID3DuplicateKey> ID3GeneralObjFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, TextDuplicateKey({}, contentDescription_.Value, Encoding()));
}

}  // namespace tagvale::id3
