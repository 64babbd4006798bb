// Terms of use (USER, ID3v2.3 and 2.4 only): language and text.
#pragma once

#include <string>
#include <vector>

#include "id3/frames/id3_field_frame.h"
#include "id3/frames/id3_text_values.h"

namespace tagvale::id3 {

class ID3TermsOfUseFrame : public ID3FieldFrame<ID3TermsOfUseFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3TermsOfUseFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("language", &ID3TermsOfUseFrame::language_),
                      Named("text", "values", &ID3TermsOfUseFrame::text_)};
  }

  std::string Text() const { return text_.First().Ansi(); }
  // Replaces the whole text (further values too).
  void SetText(const std::string& value) { Store(text_, value); }
  std::u16string TextW() const { return text_.First().Wide(); }
  void SetTextW(const std::u16string& value) { Store(text_, value); }
  // The texts after the first, as read.
  std::vector<std::string> FurtherTexts() const { return text_.Further(); }
  const std::string& Language() const { return language_.Value; }
  void SetLanguage(const std::string& value) { Store(language_.Value, value); }

  // One per tag.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  // The language as in comments: fcaCorrect lower-cases a valid code and
  // makes an invalid one "XXX".
  bool ValidateFrame(FrameCheckAction action) override;

 private:
  ID3TextValues text_;
  ID3LanguageField language_;
};

}  // namespace tagvale::id3
