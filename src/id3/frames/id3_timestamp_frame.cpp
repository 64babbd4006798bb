/*
 * Turns a timestamp text into a date and back, keeping the text itself when the formatted date
 * would differ from it. ParseTimestamp walks fixed character positions and counts the parts it
 * closes, which is the precision. SetTextString stores the date and, if needed, the text;
 * GetTextString and Precision then go by the kept text before the date.
 */
#include "id3/frames/id3_timestamp_frame.h"

#include <cstdio>

namespace tagvale::id3 {

namespace {

// The longest form, yyyy-MM-ddTHH:mm:ss.
constexpr std::size_t kTimestampLength = 19;
// The positions (from 1) that close year, month, day, hour and minute.
constexpr std::size_t kClosingPositions[] = {5, 8, 11, 14, 17};
constexpr int kPrecisionDay = 3;
constexpr int kPrecisionSecond = 6;

}  // namespace

ID3DateTime ID3TimestampFrame::ParseTimestamp(std::string_view text, int* precision) {
  // The cut also bounds the digits of a part to four, so the accumulator cannot overflow.
  text = text.substr(0, kTimestampLength);
  int parts[6] = {0, 0, 0, 0, 0, 0};
  std::size_t closed = 0;
  int accumulator = 0;
  std::size_t position = 1;
  for (; position <= text.size(); ++position) {
    if (closed < 5 && position == kClosingPositions[closed]) {
      // The character at a closing position is not looked at: "2004/05" parses like "2004-05".
      parts[closed++] = accumulator;
      accumulator = 0;
      continue;
    }
    char c = text[position - 1];
    // A part broken off early is dropped: "2004-0x" stops at position 7, before the month closes
    // at 8, and gives the year alone.
    if (c < '0' || c > '9') break;
    accumulator = accumulator * 10 + (c - '0');
  }
  // The walk ended at `position`: right at the next closing position that
  // part is closed too; after the minute the digits are the second.
  bool atClosing = closed < 5 && position == kClosingPositions[closed];
  // Position 18 holds the first digit of the second, so the walk must have passed it; one digit is
  // enough.
  bool secondsRead = closed == 5 && position > kClosingPositions[4] + 1;
  if (atClosing || secondsRead) parts[closed++] = accumulator;
  // "2004-05" ends at position 8, closes the month and becomes 2004-05-01 with precision 2.
  int month = closed >= 2 ? parts[1] : 1;
  int day = closed >= 3 ? parts[2] : 1;
  // "2004-05-06" ends at position 11 and stays a plain date; one more character makes it a date
  // with time.
  bool withTime = position > kClosingPositions[2];
  ID3DateTime value = withTime ? EncodeDateTime(parts[0], month, day, parts[3], parts[4], parts[5])
                               : EncodeDate(parts[0], month, day);
  if (precision) *precision = value.IsZero() ? 0 : static_cast<int>(closed);
  return value;
}

std::string ID3TimestampFrame::FormatTimestamp(const ID3DateTime& value) {
  if (value.IsZero()) return {};
  char text[32];
  // Keeps the year to the four digits the form has room for.
  int year = value.Year > 9999 ? 9999 : value.Year;
  if (value.HasTime()) {
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d", year, value.Month, value.Day,
                  value.Hour, value.Minute, value.Second);
  } else {
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d", year, value.Month, value.Day);
  }
  return text;
}

int ID3TimestampFrame::Precision() const {
  if (value_.IsZero()) return 0;
  if (keptText_) {
    int precision = 0;
    ParseTimestamp(keptText_->Ansi(), &precision);
    return precision;
  }
  return value_.HasTime() ? kPrecisionSecond : kPrecisionDay;
}

ID3TextString ID3TimestampFrame::GetTextString() const {
  if (keptText_) return *keptText_;
  return ID3TextString(FormatTimestamp(value_));
}

void ID3TimestampFrame::SetTextString(const ID3TextString& text) {
  const std::string ansi = text.Ansi();
  value_ = ParseTimestamp(ansi);
  // "2004" parses to 2004-01-01, which formats differently, so the text is kept; "2004-05-06"
  // comes back the same and needs no copy.
  if (ansi == FormatTimestamp(value_)) {
    keptText_.reset();
  } else {
    keptText_ = text;
  }
  RecalcSize();
}

void ID3TimestampFrame::ReportValues(ID3FieldReport& report, ID3FieldNames names) const {
  report.Text(names[0], GetTextString().Ansi());
  if (value_.IsZero()) {
    report.Missing("date");
  } else {
    report.Text("date", FormatTimestamp(value_));
  }
  ReportFurtherValues(report, names);
}

// A text that gives no date is accepted too; the report then shows the date as missing.
bool ID3TimestampFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

}  // namespace tagvale::id3
