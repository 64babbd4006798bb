/*
 * Holds one text and checks it by the form its identifier asks for: a date, a time or a part in a
 * set. The setters compare first, so an equal text without further values leaves the frame
 * untouched; otherwise they drop the further values and report the size. ValidateFrame takes the
 * kind of check from the identifier's row and, when correcting, puts a fixed default in place of a
 * bad text.
 */
#include "id3/frames/id3_text_frame.h"

#include "id3/frames/id3_text_frame_rules.h"
#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

// A two-character part of a DDMM or HHMM text; -1 when it is not a number.
int Part(const std::string& text, std::size_t position) {
  // Callers make sure of four bytes first, so positions 0 and 2 both have two characters to cut.
  std::optional<std::int64_t> value = ParseInteger(text.substr(position, 2));
  return value && *value >= 0 && *value <= 99 ? static_cast<int>(*value) : -1;
}

bool IsNonNegativeInteger(std::string_view text) {
  std::optional<std::int64_t> value = ParseInteger(text);
  return value && *value >= 0;
}

bool IsValidDate(const std::string& text) {
  // Four characters in four bytes means one byte each, so cutting by byte position splits no
  // character.
  if (Utf8CharCount(text) != 4 || text.size() != 4) return false;
  int day = Part(text, 0);
  int month = Part(text, 2);
  // "3112" gives day 31 and month 12; a part that is no number comes as -1 and fails the lower
  // bounds.
  return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

bool IsValidTime(const std::string& text) {
  if (Utf8CharCount(text) != 4 || text.size() != 4) return false;
  int hour = Part(text, 0);
  int minute = Part(text, 2);
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

bool IsValidPartInSet(const std::string& text) {
  if (text.empty()) return true;
  std::size_t slash = text.find('/');
  // "3/12" is checked as 3 and 12, and "3/" fails for want of a second number. With the slash in
  // front, the whole text is parsed below and fails on it.
  if (slash != std::string::npos && slash >= 1) {
    return IsNonNegativeInteger(std::string_view(text).substr(0, slash)) &&
           IsNonNegativeInteger(std::string_view(text).substr(slash + 1));
  }
  return IsNonNegativeInteger(text);
}

}  // namespace

void ID3TextFrame::SetText(const std::string& text) {
  if (text_.EqualsAnsi(text) && !HasFurtherValues()) return;
  text_ = ID3TextString(text);
  ClearFurtherValues();
  SizeChanged();
}

void ID3TextFrame::SetTextW(const std::u16string& text) {
  if (text_.EqualsWide(text) && !HasFurtherValues()) return;
  text_ = ID3TextString(text);
  ClearFurtherValues();
  SizeChanged();
}

// Replaces the text alone: unlike SetText, it does not clear the further values.
void ID3TextFrame::StoreCorrected(const char* value) {
  text_ = ID3TextString(std::string(value));
  RecalcSize();
}

bool ID3TextFrame::ValidateFrame(FrameCheckAction action) {
  std::string text = text_.Ansi();
  const char* corrected = nullptr;
  std::string message;
  switch (FrameRow(FrameID()).Check) {
    case ID3TextCheck::Date:
      if (IsValidDate(text)) return true;
      corrected = "0101";
      message = "'" + text + "' is an invalid date value.\r\nValue must be of format 'DDMM'";
      break;
    case ID3TextCheck::Time:
      if (IsValidTime(text)) return true;
      corrected = "0000";
      message = "'" + text + "' is an invalid time value.\r\nValue must be of format 'HHMM'";
      break;
    case ID3TextCheck::PartInSet:
      if (IsValidPartInSet(text)) return true;
      corrected = "";
      message = "'" + text + "' is an invalid 'part in set' value";
      break;
    default:
      return true;
  }
  switch (action) {
    case fcaCorrect:
      StoreCorrected(corrected);
      return true;
    case fcaRaise:
      FrameError(message);
    case fcaReport:
      break;
  }
  return false;
}

}  // namespace tagvale::id3
