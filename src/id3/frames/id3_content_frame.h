// A comment (COMM; COM in ID3v2.2) or unsynchronised lyrics text (USLT;
// ULT): language, a short description and the text.
#pragma once

#include <string>
#include <vector>

#include "id3/frames/id3_text_values.h"
#include "id3/id3_frame.h"
#include "id3/id3_string_pair.h"

namespace tagvale::id3 {

class ID3ContentFrame : public ID3Frame {
 public:
  static const ID3FrameClass& Class();

  ID3ContentFrame(ID3Controller* controller, ID3FrameID id);

  const std::string& Language() const { return language_; }
  void SetLanguage(const std::string& value);
  const std::string& Text() const { return text_.First().AnsiText; }
  // Replaces the whole text (further values too).
  void SetText(const std::string& value);
  const std::u16string& TextW() const { return text_.First().WideText; }
  void SetTextW(const std::u16string& value);
  // The texts after the first, as read.
  std::vector<std::string> FurtherTexts() const { return text_.Further(); }
  const std::string& Description() const { return description_.AnsiText; }
  void SetDescription(const std::string& value);
  const std::u16string& DescriptionW() const { return description_.WideText; }
  void SetDescriptionW(const std::u16string& value);

  void Assign(const ID3Frame* source) override;
  void ReadData() override;
  void WriteData() override;
  bool IsBlank() const override;
  // The same language and description.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  // The texts of the duplicates become further texts.
  void TakeValuesOf(std::span<const ID3Frame* const> duplicates) override;
  std::uint32_t DataSizeFor(ID3Encoding encoding) const override;
  // The language must be an ISO 639-2 code or "XXX"; fcaCorrect lower-cases
  // a valid one and makes an invalid one "XXX".
  bool ValidateFrame(FrameCheckAction action) override;
  void ClearData() override;
  bool TextsFitLatin1() const override;

 private:
  std::string language_;
  ID3TextValues text_;
  ID3StringPair description_;
};

}  // namespace tagvale::id3
