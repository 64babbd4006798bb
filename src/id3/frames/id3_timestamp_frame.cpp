#include "id3/frames/id3_timestamp_frame.h"

#include <cstdio>

#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_text_frame_rules.h"
#include "id3/id3_controller.h"
#include "id3/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

// The longest form, yyyy-MM-ddTHH:mm:ss.
constexpr std::size_t kTimestampLength = 19;
// The positions (from 1) that close year, month, day, hour and minute.
constexpr std::size_t kClosingPositions[] = {5, 8, 11, 14, 17};
constexpr int kPrecisionDay = 3;
constexpr int kPrecisionHour = 4;
constexpr int kPrecisionSecond = 6;

ID3StringPair PairOf(const std::string& text) {
  return ID3StringPair{text, Utf8ToUtf16(text)};
}

std::string YearText(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4d", year);
  return text;
}

// A two-character part of a DDMM or HHMM text, `fallback` when it is not a number.
int PartOr(const std::string& text, std::size_t position, int fallback) {
  std::optional<std::int64_t> value = ParseInteger(text.substr(position, 2));
  return value && *value >= 0 && *value <= 99 ? static_cast<int>(*value) : fallback;
}

template <typename Frame>
Frame* FirstFrameAs(ID3Controller& controller, ID3FrameID id) {
  return dynamic_cast<Frame*>(controller.Frames().FrameOfID(id));
}

template <typename Frame>
Frame* FrameAsOrAdded(ID3Controller& controller, ID3FrameID id) {
  if (Frame* frame = FirstFrameAs<Frame>(controller, id)) return frame;
  if (controller.HasFrameOf(id)) return nullptr;  // held by another class (raw)
  return dynamic_cast<Frame*>(controller.AddFrame(id));
}

}  // namespace

const ID3FrameClass& ID3TimestampFrame::Class() {
  static const ID3FrameClass frameClass{"ID3TimestampFrame", &ID3CustomTextFrame::Class(),
                                        &CreateFrameOf<ID3TimestampFrame>, &AcceptsNewTextFrame};
  return frameClass;
}

ID3TimestampFrame::ID3TimestampFrame(ID3Controller* controller, ID3FrameID id)
    : ID3CustomTextFrame(Class(), controller, id) {}

ID3DateTime ID3TimestampFrame::ParseTimestamp(std::string_view text, int* precision) {
  text = text.substr(0, kTimestampLength);
  int parts[6] = {0, 0, 0, 0, 0, 0};
  std::size_t closed = 0;
  int accumulator = 0;
  std::size_t position = 1;
  for (; position <= text.size(); ++position) {
    if (closed < 5 && position == kClosingPositions[closed]) {
      parts[closed++] = accumulator;
      accumulator = 0;
      continue;
    }
    char c = text[position - 1];
    if (c < '0' || c > '9') break;
    accumulator = accumulator * 10 + (c - '0');
  }
  // The walk ended at `position`: right at the next closing position that
  // part is closed too; after the minute the digits are the second.
  if (closed < 5 && position == kClosingPositions[closed]) {
    parts[closed++] = accumulator;
  } else if (closed == 5 && position > kClosingPositions[4] + 1) {
    parts[closed++] = accumulator;
  }
  int month = closed >= 2 ? parts[1] : 1;
  int day = closed >= 3 ? parts[2] : 1;
  bool withTime = position > kClosingPositions[2];
  ID3DateTime value = withTime ? EncodeDateTime(parts[0], month, day, parts[3], parts[4], parts[5])
                               : EncodeDate(parts[0], month, day);
  if (precision) *precision = value.IsZero() ? 0 : static_cast<int>(closed);
  return value;
}

std::string ID3TimestampFrame::FormatTimestamp(const ID3DateTime& value) {
  if (value.IsZero()) return {};
  char text[32];
  int year = value.Year > 9999 ? 9999 : value.Year;
  if (value.HasTime()) {
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d", year, value.Month, value.Day,
                  value.Hour, value.Minute, value.Second);
  } else {
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d", year, value.Month, value.Day);
  }
  return text;
}

void ID3TimestampFrame::SetValue(const ID3DateTime& value) {
  if (value == value_ && !keptText_ && !HasFurtherValues()) return;
  value_ = value;
  keptText_.reset();
  ClearFurtherValues();
  SizeChanged();
}

int ID3TimestampFrame::Precision() const {
  if (value_.IsZero()) return 0;
  if (keptText_) {
    int precision = 0;
    ParseTimestamp(PairToAnsi(*keptText_, Encoding()), &precision);
    return precision;
  }
  return value_.HasTime() ? kPrecisionSecond : kPrecisionDay;
}

ID3StringPair ID3TimestampFrame::GetTextPair() const {
  if (keptText_) return *keptText_;
  return PairOf(FormatTimestamp(value_));
}

void ID3TimestampFrame::SetTextPair(const ID3StringPair& pair) {
  std::string text = PairToAnsi(pair, Encoding());
  value_ = ParseTimestamp(text);
  if (text == FormatTimestamp(value_)) {
    keptText_.reset();
  } else {
    keptText_ = pair;
    MirrorPair(*keptText_, Encoding());
  }
  RecalcSize();
}

bool ID3TimestampFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3TimestampFrame::ConvertToVersion(ID3Version version) {
  ID3Controller* controller = Controller();
  if ((version != ive2_2 && version != ive2_3) || controller == nullptr) return;
  if (IsBlank() || value_.IsZero()) return;
  int precision = Precision();
  char text[16];
  if (FrameID() == fiRecordingTime) {
    if (controller->HasFrameOf(fiYear) || controller->HasFrameOf(fiDate) ||
        controller->HasFrameOf(fiTime)) {
      return;
    }
    if (auto* year = FrameAsOrAdded<ID3NumberFrame>(*controller, fiYear)) {
      year->SetValue(static_cast<std::uint32_t>(value_.Year));
    }
    // TDAT and TIME only as far as the timestamp goes (mended fault 18).
    if (precision >= kPrecisionDay) {
      std::snprintf(text, sizeof text, "%.2d%.2d", value_.Day, value_.Month);
      if (auto* date = FrameAsOrAdded<ID3TextFrame>(*controller, fiDate)) date->SetText(text);
    }
    if (precision >= kPrecisionHour) {
      std::snprintf(text, sizeof text, "%.2d%.2d", value_.Hour, value_.Minute);
      if (auto* time = FrameAsOrAdded<ID3TextFrame>(*controller, fiTime)) time->SetText(text);
    }
  } else if (FrameID() == fiOrigReleaseTime && !controller->HasFrameOf(fiOrigYear)) {
    if (auto* year = FrameAsOrAdded<ID3NumberFrame>(*controller, fiOrigYear)) {
      year->SetValue(static_cast<std::uint32_t>(value_.Year));
    }
  }
}

void ID3TimestampFrame::ConvertDateTimeFrames(ID3Controller& controller) {
  auto* yearFrame = FirstFrameAs<ID3NumberFrame>(controller, fiYear);
  auto* dateFrame = FirstFrameAs<ID3TextFrame>(controller, fiDate);
  auto* timeFrame = FirstFrameAs<ID3TextFrame>(controller, fiTime);
  int year = yearFrame ? static_cast<int>(yearFrame->Value()) : CurrentYear();
  int month = 1;
  int day = 1;
  if (dateFrame && Utf8CharCount(dateFrame->Text()) == 4 && dateFrame->Text().size() == 4) {
    day = PartOr(dateFrame->Text(), 0, 1);
    month = PartOr(dateFrame->Text(), 2, 1);
  }
  ID3DateTime value = EncodeDate(year, month, day);
  if (!value.IsZero() && timeFrame && timeFrame->Text().size() == 4 &&
      Utf8CharCount(timeFrame->Text()) == 4) {
    int hour = PartOr(timeFrame->Text(), 0, 0);
    int minute = PartOr(timeFrame->Text(), 2, 0);
    if (IsValidTime(hour, minute, 0)) value = EncodeDateTime(year, month, day, hour, minute, 0);
  }
  auto* recordingTime = FrameAsOrAdded<ID3TimestampFrame>(controller, fiRecordingTime);
  if (recordingTime == nullptr) return;
  if (dateFrame == nullptr && timeFrame == nullptr && !value.IsZero()) {
    // A year alone stays a year (mended fault 18).
    recordingTime->SetTextPair(PairOf(YearText(year)));
    recordingTime->SizeChanged();
  } else {
    recordingTime->SetValue(value);
  }
}

void ID3TimestampFrame::StoreYear(ID3Controller& controller, ID3FrameID id, std::uint32_t year) {
  auto* frame = FrameAsOrAdded<ID3TimestampFrame>(controller, id);
  if (frame == nullptr) return;
  if (EncodeDate(static_cast<int>(year), 1, 1).IsZero()) {
    frame->SetValue(ID3DateTime{});
    return;
  }
  frame->SetTextPair(PairOf(YearText(static_cast<int>(year))));
  frame->SizeChanged();
}

}  // namespace tagvale::id3
