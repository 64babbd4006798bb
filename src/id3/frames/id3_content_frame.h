// A comment (COMM; COM in ID3v2.2) or unsynchronised lyrics text (USLT;
// ULT): language, a short description and the text.
#pragma once

#include <string>
#include <vector>

#include "id3/frames/id3_field_frame.h"
#include "id3/frames/id3_text_values.h"

namespace tagvale::id3 {

class ID3ContentFrame : public ID3FieldFrame<ID3ContentFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3ContentFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("language", &ID3ContentFrame::language_),
                      Named("description", &ID3ContentFrame::description_),
                      Named("text", "values", &ID3ContentFrame::text_)};
  }

  const std::string& Language() const { return language_.Value; }
  void SetLanguage(const std::string& value) { Store(language_.Value, value); }
  std::string Text() const { return text_.First().Ansi(); }
  // Replaces the whole text (further values too).
  void SetText(const std::string& value) { Store(text_, value); }
  std::u16string TextW() const { return text_.First().Wide(); }
  void SetTextW(const std::u16string& value) { Store(text_, value); }
  // The texts after the first, as read.
  std::vector<std::string> FurtherTexts() const { return text_.Further(); }
  std::string Description() const { return description_.Value.Ansi(); }
  void SetDescription(const std::string& value) { Store(description_, value); }
  std::u16string DescriptionW() const { return description_.Value.Wide(); }
  void SetDescriptionW(const std::u16string& value) { Store(description_, value); }

  // Blank also with the unknown language "XXX", which a save's correction
  // gives any invalid code.
  bool IsBlank() const override;
  // The same language and description.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  // The texts of the duplicates become further texts.
  void TakeValuesOf(std::span<const ID3Frame* const> duplicates) override;
  // The language must be an ISO 639-2 code or "XXX"; fcaCorrect lower-cases
  // a valid one and makes an invalid one "XXX".
  bool ValidateFrame(FrameCheckAction action) override;

 private:
  ID3LanguageField language_;
  ID3TextValues text_;
  ID3EncodedText description_;
};

}  // namespace tagvale::id3
