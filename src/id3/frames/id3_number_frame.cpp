/*
 * Keeps a numeric text frame as a 32-bit value, and beside it the original text when that is no
 * plain number. SetTextString decides whether a text is kept, and GetTextString prefers a kept
 * text to the formatted number.
 */
#include "id3/frames/id3_number_frame.h"

#include <cstdio>

#include "id3/frames/id3_text_frame_rules.h"

namespace tagvale::id3 {

namespace {

constexpr std::uint32_t kYearLimit = 10000;

}  // namespace

bool ID3NumberFrame::IsYear() const {
  return FrameRow(FrameID()).Check == ID3TextCheck::Year;
}

std::string ID3NumberFrame::FormattedValue() const {
  char text[16];
  // The precision is a minimum: with NumberDigits 4, 33 gives "0033" and 12345 stays whole.
  std::snprintf(text, sizeof text, "%.*u", FrameRow(FrameID()).NumberDigits, value_);
  return text;
}

ID3TextString ID3NumberFrame::GetTextString() const {
  if (keptText_) return *keptText_;
  return ID3TextString(FormattedValue());
}

void ID3NumberFrame::SetTextString(const ID3TextString& text) {
  std::optional<std::int64_t> number = ParseInteger(text.Ansi());
  // "4294967295" is the largest plain number; "-1" and "4294967296" are kept as text with value 0.
  bool plainNumber = number && *number >= 0 && *number <= 0xFFFFFFFF;
  value_ = plainNumber ? static_cast<std::uint32_t>(*number) : 0;
  if (plainNumber) {
    keptText_.reset();
  } else {
    keptText_ = text;
  }
  RecalcSize();
}

void ID3NumberFrame::ReportValues(ID3FieldReport& report, ID3FieldNames names) const {
  report.Number("number", value_);
  if (keptText_) report.Text(names[0], keptText_->Ansi());
  ReportFurtherValues(report, names);
}

bool ID3NumberFrame::IsBlank() const {
  // A kept "unknown" also has value 0 but must not make the frame blank.
  if (IsYear() && value_ == 0 && !HasFurtherValues() && (!keptText_ || keptText_->Empty())) {
    return true;
  }
  return ID3CustomTextFrame::IsBlank();
}

bool ID3NumberFrame::ValidateFrame(FrameCheckAction action) {
  if (FrameRow(FrameID()).Check != ID3TextCheck::Year || value_ < kYearLimit) return true;
  switch (action) {
    case fcaCorrect:
      value_ = 0;
      keptText_.reset();
      RecalcSize();
      return true;
    case fcaRaise:
      FrameError("'" + std::to_string(value_) + "' is an invalid value. Value is too big");
    case fcaReport:
      break;
  }
  return false;
}

}  // namespace tagvale::id3
