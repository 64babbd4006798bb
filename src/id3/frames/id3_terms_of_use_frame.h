// Terms of use (USER, ID3v2.3 and 2.4 only): language and text.
#pragma once

#include <string>
#include <vector>

#include "id3/frames/id3_text_values.h"
#include "id3/id3_frame.h"

namespace tagvale::id3 {

class ID3TermsOfUseFrame : public ID3FrameBase<ID3TermsOfUseFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3TermsOfUseFrame";

  using ID3FrameBase::ID3FrameBase;

  const std::string& Text() const { return text_.First().AnsiText; }
  // Replaces the whole text (further values too).
  void SetText(const std::string& value);
  const std::u16string& TextW() const { return text_.First().WideText; }
  void SetTextW(const std::u16string& value);
  // The texts after the first, as read.
  std::vector<std::string> FurtherTexts() const { return text_.Further(); }
  const std::string& Language() const { return language_; }
  void SetLanguage(const std::string& value);

  ID3_FRAME_BODY_OVERRIDES;
  // One per tag.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  // The language as in comments: fcaCorrect lower-cases a valid code and
  // makes an invalid one "XXX".
  bool ValidateFrame(FrameCheckAction action) override;
  bool TextsFitLatin1() const override;

 private:
  ID3TextValues text_;
  std::string language_;
};

}  // namespace tagvale::id3
