#include "id3/frames/id3_counterpart_conversion.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "id3/frames/id3_double_list_frame.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_text_frame_rules.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/id3_controller.h"
#include "id3/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

// The parts of a timestamp (yyyy-MM-ddTHH:mm:ss) up to the day and the hour.
constexpr int kPrecisionDay = 3;
constexpr int kPrecisionHour = 4;

ID3StringPair PairOf(const std::string& text) {
  return ID3StringPair{text, Utf8ToUtf16(text)};
}

// The first frame of `id` when it is one of `Frame` the engine decoded (a
// frame kept as stored cannot be converted).
template <typename Frame>
Frame* FirstFrameAs(ID3Controller& controller, ID3FrameID id) {
  ID3Frame* frame = controller.Frames().FrameOfID(id);
  return frame == nullptr || frame->IsRaw() ? nullptr : dynamic_cast<Frame*>(frame);
}

// A new frame of `id`; nullptr when the tag has one already.
template <typename Frame>
Frame* NewFrameAs(ID3Controller& controller, ID3FrameID id) {
  if (controller.HasFrameOf(id)) return nullptr;
  return dynamic_cast<Frame*>(controller.AddFrame(id));
}

// The two numbers of a TDAT (DDMM) or TIME (HHMM) text; none when it is not
// four digits.
std::optional<std::pair<int, int>> TwoPartsOf(const ID3TextFrame* frame) {
  if (frame == nullptr || frame->Text().size() != 4) return std::nullopt;
  const std::optional<std::int64_t> first = ParseInteger(frame->Text().substr(0, 2));
  const std::optional<std::int64_t> second = ParseInteger(frame->Text().substr(2, 2));
  if (!first || !second || *first < 0 || *second < 0) return std::nullopt;
  return std::pair{static_cast<int>(*first), static_cast<int>(*second)};
}

// The timestamp text of a year frame with the TDAT and TIME of the tag, as
// far as they hold a valid date and time.
std::string TimestampTextOf(ID3Controller& controller, const ID3NumberFrame& year) {
  std::string text = PairToAnsi(year.GetTextPair(), year.Encoding());
  // A year that is no plain number is kept as it is: no date goes with it.
  if (year.HasKeptText()) return text;
  const auto date = TwoPartsOf(FirstFrameAs<ID3TextFrame>(controller, fiDate));
  if (!date || EncodeDate(static_cast<int>(year.Value()), date->second, date->first).IsZero()) {
    return text;
  }
  char part[16];
  std::snprintf(part, sizeof part, "-%.2d-%.2d", date->second, date->first);
  text += part;
  const auto time = TwoPartsOf(FirstFrameAs<ID3TextFrame>(controller, fiTime));
  if (time && IsValidTime(time->first, time->second, 0)) {
    std::snprintf(part, sizeof part, "T%.2d:%.2d", time->first, time->second);
    text += part;
  }
  return text;
}

// A year frame (TYER, TORY) made into the timestamp frame `target`.
void YearToTimestamp(ID3Controller& controller, ID3FrameID yearID, ID3FrameID target) {
  if (controller.HasFrameOf(target)) return;
  const ID3NumberFrame* year = FirstFrameAs<ID3NumberFrame>(controller, yearID);
  if (year == nullptr || year->IsBlank()) return;
  const std::string text = yearID == fiYear ? TimestampTextOf(controller, *year)
                                            : PairToAnsi(year->GetTextPair(), year->Encoding());
  if (auto* timestamp = NewFrameAs<ID3TimestampFrame>(controller, target)) {
    timestamp->SetTextPair(PairOf(text));
    timestamp->SizeChanged();
  }
}

void YearDateAndTimeToRecordingTime(ID3Controller& controller) {
  YearToTimestamp(controller, fiYear, fiRecordingTime);
}

void OriginalYearToOriginalReleaseTime(ID3Controller& controller) {
  YearToTimestamp(controller, fiOrigYear, fiOrigReleaseTime);
}

// A timestamp frame that holds a date; nullptr otherwise.
const ID3TimestampFrame* DatedTimestamp(ID3Controller& controller, ID3FrameID id) {
  const auto* timestamp = FirstFrameAs<ID3TimestampFrame>(controller, id);
  return timestamp == nullptr || timestamp->IsBlank() || timestamp->Value().IsZero() ? nullptr
                                                                                     : timestamp;
}

void RecordingTimeToYearDateAndTime(ID3Controller& controller) {
  const ID3TimestampFrame* recording = DatedTimestamp(controller, fiRecordingTime);
  if (recording == nullptr || controller.HasFrameOf(fiYear) || controller.HasFrameOf(fiDate) ||
      controller.HasFrameOf(fiTime)) {
    return;
  }
  const ID3DateTime value = recording->Value();
  const int precision = recording->Precision();
  if (auto* year = NewFrameAs<ID3NumberFrame>(controller, fiYear)) {
    year->SetValue(static_cast<std::uint32_t>(value.Year));
  }
  char text[16];
  if (precision >= kPrecisionDay) {
    std::snprintf(text, sizeof text, "%.2d%.2d", value.Day, value.Month);
    if (auto* date = NewFrameAs<ID3TextFrame>(controller, fiDate)) date->SetText(text);
  }
  if (precision >= kPrecisionHour) {
    std::snprintf(text, sizeof text, "%.2d%.2d", value.Hour, value.Minute);
    if (auto* time = NewFrameAs<ID3TextFrame>(controller, fiTime)) time->SetText(text);
  }
}

void OriginalReleaseTimeToOriginalYear(ID3Controller& controller) {
  const ID3TimestampFrame* release = DatedTimestamp(controller, fiOrigReleaseTime);
  if (release == nullptr) return;
  if (auto* year = NewFrameAs<ID3NumberFrame>(controller, fiOrigYear)) {
    year->SetValue(static_cast<std::uint32_t>(release->Value().Year));
  }
}

// The entries of every frame of `sources`, from the last frame to the first,
// added to the tag's `target` frame (made when there is none).
void MergePeopleLists(ID3Controller& controller, std::initializer_list<ID3FrameID> sources,
                      ID3FrameID target) {
  ID3Frames& frames = controller.Frames();
  for (int i = frames.Count() - 1; i >= 0; --i) {
    const auto* source = dynamic_cast<const ID3DoubleListFrame*>(frames.Items(i));
    if (source == nullptr || source->IsRaw() || source->IsBlank()) continue;
    if (std::find(sources.begin(), sources.end(), source->FrameID()) == sources.end()) continue;
    auto* into = FirstFrameAs<ID3DoubleListFrame>(controller, target);
    if (into == nullptr) into = NewFrameAs<ID3DoubleListFrame>(controller, target);
    if (into == nullptr) return;  // the tag holds one kept as stored
    std::vector<std::string> entries = into->List().Items();
    entries.insert(entries.end(), source->List().begin(), source->List().end());
    into->List().Assign(std::move(entries));
  }
}

void InvolvedPeopleToVersion24(ID3Controller& controller) {
  MergePeopleLists(controller, {fiInvolvedPeople}, fiInvolvedPeople2);
}

void PeopleListsToInvolvedPeople(ID3Controller& controller) {
  MergePeopleLists(controller, {fiInvolvedPeople2, fiMusicianCreditList}, fiInvolvedPeople);
}

struct Conversion {
  bool towardsVersion24;  // else towards ID3v2.3 and ID3v2.2
  void (*convert)(ID3Controller& controller);
};

constexpr Conversion kConversions[] = {
    {true, &YearDateAndTimeToRecordingTime},     {true, &OriginalYearToOriginalReleaseTime},
    {true, &InvolvedPeopleToVersion24},          {false, &RecordingTimeToYearDateAndTime},
    {false, &OriginalReleaseTimeToOriginalYear}, {false, &PeopleListsToInvolvedPeople},
};

}  // namespace

void ConvertCounterparts(ID3Controller& controller, ID3Version version) {
  for (const Conversion& conversion : kConversions) {
    if (conversion.towardsVersion24 == (version == ive2_4)) conversion.convert(controller);
  }
}

}  // namespace tagvale::id3
