/*
 * Decides when a text with a language counts as blank, which fields tell two of them apart and how
 * the texts of duplicates are merged.
 */
#include "id3/frames/id3_content_frame.h"

#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_check_language.h"

namespace tagvale::id3 {

bool ID3ContentFrame::IsBlank() const {
  return (language_.Value.empty() || language_.Value == "XXX") && text_.IsEmpty(Encoding()) &&
         description_.IsEmpty(Encoding());
}

std::optional<ID3DuplicateKey> ID3ContentFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this,
                            TextDuplicateKey(language_.Value, description_.Value, Encoding()));
}

void ID3ContentFrame::TakeValuesOf(std::span<const ID3Frame* const> duplicates) {
  std::vector<const ID3TextValues*> sources;
  for (const ID3Frame* duplicate : duplicates) {
    if (const auto* other = dynamic_cast<const ID3ContentFrame*>(duplicate)) {
      // Only pointers into the duplicates are collected, so those frames must stay alive and
      // unchanged until TakeNewValues returns.
      sources.push_back(&other->text_);
    }
  }
  if (text_.TakeNewValues(sources)) SizeChanged();
}

bool ID3ContentFrame::ValidateFrame(FrameCheckAction action) {
  return ValidateLanguage(*this, language_.Value, action);
}

}  // namespace tagvale::id3
