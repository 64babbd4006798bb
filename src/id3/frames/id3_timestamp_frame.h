// A frame holding a date and time: TDRC,
// TDOR, TDRL, TDEN, TDTG, in the form yyyy-MM-ddTHH:mm:ss of ID3v2.4
// (structure section 4) or a shorter prefix of it. The text read is kept
// and written back until the program sets the value, so "2004" stays
// "2004"; a value set by the program is written in full.
#pragma once

#include <optional>
#include <string>

#include "id3/frames/id3_custom_text_frame.h"
#include "id3/text/id3_date_time.h"

namespace tagvale::id3 {

class ID3TimestampFrame : public ID3FrameBase<ID3TimestampFrame, ID3CustomTextFrame> {
 public:
  static constexpr char kClassName[] = "ID3TimestampFrame";

  using ID3FrameBase::ID3FrameBase;

  const ID3DateTime& Value() const { return value_; }
  // Sets the value; the kept text and further values are dropped.
  void SetValue(const ID3DateTime& value) { StoreValue(value_, value, keptText_); }
  // The parts the frame's text gives: 1 year, 2 month, 3 day, 4 hour,
  // 5 minute, 6 second; 0 for no date.
  int Precision() const;

  ID3TextString GetTextString() const override;
  void SetTextString(const ID3TextString& text) override;

  bool ValidateFrame(FrameCheckAction action) override;

  // The parse of a timestamp text: a date, plus the time when the text goes beyond
  // the day; zero when the date or time does not exist.
  static ID3DateTime ParseTimestamp(std::string_view text, int* precision = nullptr);
  // yyyy-MM-dd, plus THH:mm:ss when the time is not midnight; empty for zero.
  static std::string FormatTimestamp(const ID3DateTime& value);

 protected:
  // The text, then the date it gives (missing for none).
  void ReportValues(ID3FieldReport& report, ID3FieldNames names) const override;

 private:
  ID3DateTime value_;
  std::optional<ID3TextString> keptText_;
};

}  // namespace tagvale::id3
