// A user-defined text (TXXX; TXX in ID3v2.2): a description and a value.
// Any number may share a description.
#pragma once

#include <string>

#include "id3/frames/id3_field_frame.h"
#include "id3/frames/id3_text_values.h"

namespace tagvale::id3 {

class ID3UserFrame : public ID3FieldFrame<ID3UserFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3UserFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("description", &ID3UserFrame::description_),
                      Named("value", "values", &ID3UserFrame::value_)};
  }

  std::string Value() const { return value_.First().Ansi(); }
  // Replaces the whole value (further values too).
  void SetValue(const std::string& value) { Store(value_, value); }
  std::u16string ValueW() const { return value_.First().Wide(); }
  void SetValueW(const std::u16string& value) { Store(value_, value); }
  // The values after the first, as read (several artists, say).
  std::vector<std::string> FurtherValues() const { return value_.Further(); }
  std::string Description() const { return description_.Value.Ansi(); }
  void SetDescription(const std::string& value) { Store(description_, value); }
  std::u16string DescriptionW() const { return description_.Value.Wide(); }
  void SetDescriptionW(const std::u16string& value) { Store(description_, value); }

 private:
  ID3TextValues value_;
  ID3EncodedText description_;
};

}  // namespace tagvale::id3
