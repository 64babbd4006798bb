// A user-defined text (TXXX; TXX in ID3v2.2): a description and a value.
// Any number may share a description.
#pragma once

#include <string>

#include "id3/frames/id3_text_values.h"
#include "id3/id3_frame.h"
#include "id3/text/id3_string_pair.h"

namespace tagvale::id3 {

class ID3UserFrame : public ID3FrameBase<ID3UserFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3UserFrame";

  using ID3FrameBase::ID3FrameBase;

  const std::string& Value() const { return value_.First().AnsiText; }
  // Replaces the whole value (further values too).
  void SetValue(const std::string& value);
  const std::u16string& ValueW() const { return value_.First().WideText; }
  void SetValueW(const std::u16string& value);
  // The values after the first, as read (several artists, say).
  std::vector<std::string> FurtherValues() const { return value_.Further(); }
  const std::string& Description() const { return description_.AnsiText; }
  void SetDescription(const std::string& value);
  const std::u16string& DescriptionW() const { return description_.WideText; }
  void SetDescriptionW(const std::u16string& value);

  ID3_FRAME_BODY_OVERRIDES;
  bool ValidateFrame(FrameCheckAction action) override;
  bool TextsFitLatin1() const override;

 private:
  ID3TextValues value_;
  ID3StringPair description_;
};

}  // namespace tagvale::id3
