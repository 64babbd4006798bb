/*
 * Hands the duplicate key and the language check to shared helpers; the default key passed on
 * carries neither text nor language.
 */
#include "id3/frames/id3_terms_of_use_frame.h"

#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_check_language.h"

namespace tagvale::id3 {

std::optional<ID3DuplicateKey> ID3TermsOfUseFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

bool ID3TermsOfUseFrame::ValidateFrame(FrameCheckAction action) {
  return ValidateLanguage(*this, language_.Value, action);
}

}  // namespace tagvale::id3
