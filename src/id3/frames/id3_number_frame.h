// A frame whose text is a number: TBPM, TLEN,
// TYER, ... A text that is not a plain number (TBPM "120.5", TYER
// "unknown") reads as Value 0 but is kept and written back until the
// program sets the value.
#pragma once

#include <cstdint>
#include <optional>

#include "id3/frames/id3_custom_text_frame.h"

namespace tagvale::id3 {

class ID3NumberFrame : public ID3FrameBase<ID3NumberFrame, ID3CustomTextFrame> {
 public:
  static constexpr char kClassName[] = "ID3NumberFrame";

  using ID3FrameBase::ID3FrameBase;

  std::uint32_t Value() const { return value_; }
  // Sets the value; the kept text and further values are dropped.
  void SetValue(std::uint32_t value) { StoreValue(value_, value, keptText_); }
  // Whether the frame holds a text as read that is not a plain number.
  bool HasKeptText() const { return keptText_.has_value(); }

  ID3TextString GetTextString() const override;
  void SetTextString(const ID3TextString& text) override;

  // TYER and TORY with Value 0 (and no kept text) are blank.
  bool IsBlank() const override;
  // TYER and TORY must be below 10000.
  bool ValidateFrame(FrameCheckAction action) override;

 protected:
  // The number, and the text when it is kept as read.
  void ReportValues(ID3FieldReport& report, ID3FieldNames names) const override;

 private:
  std::string FormattedValue() const;
  bool IsYear() const;

  std::uint32_t value_ = 0;
  std::optional<ID3TextString> keptText_;
};

}  // namespace tagvale::id3
