#include "id3/frames/id3_terms_of_use_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_check_language.h"

namespace tagvale::id3 {

void ID3TermsOfUseFrame::SetText(const std::string& value) {
  if (text_.SetAnsi(value)) SizeChanged();
}

void ID3TermsOfUseFrame::SetTextW(const std::u16string& value) {
  if (text_.SetWide(value)) SizeChanged();
}

void ID3TermsOfUseFrame::SetLanguage(const std::string& value) {
  if (StoreIfChanged(language_.Value, value)) SizeChanged();
}

std::optional<ID3DuplicateKey> ID3TermsOfUseFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

bool ID3TermsOfUseFrame::ValidateFrame(FrameCheckAction action) {
  return ValidateLanguage(*this, language_.Value, action);
}

}  // namespace tagvale::id3
