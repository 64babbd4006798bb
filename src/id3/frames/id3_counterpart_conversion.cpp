#include "id3/frames/id3_counterpart_conversion.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "id3/frames/id3_double_list_frame.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_text_frame_rules.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_frames.h"

namespace tagvale::id3 {

namespace {

// The parts of a timestamp (yyyy-MM-ddTHH:mm:ss) up to the day and the hour.
constexpr int kPrecisionDay = 3;
constexpr int kPrecisionHour = 4;

// The first frame of `id` when it is one of `Frame` the engine decoded (a
// frame kept as stored cannot be converted).
template <typename Frame>
Frame* FirstFrameAs(ID3FrameOwner& controller, ID3FrameID id) {
  ID3Frame* frame = controller.Frames().FrameOfID(id);
  return frame == nullptr || frame->IsRaw() ? nullptr : dynamic_cast<Frame*>(frame);
}

// A new frame of `id`; nullptr when the tag has one already.
template <typename Frame>
Frame* NewFrameAs(ID3FrameOwner& controller, ID3FrameID id) {
  if (controller.HasFrameOf(id)) return nullptr;
  return dynamic_cast<Frame*>(controller.AddFrame(id));
}

// The identifiers whose counterpart is `hub` and that `version` has
// (`present`) or lacks, in table order.
std::vector<const ID3FrameRow*> RowsOfCounterpart(ID3FrameID hub, ID3Version version,
                                                  bool present) {
  std::vector<const ID3FrameRow*> rows;
  for (const ID3FrameRow& row : FrameRows()) {
    if (row.Counterpart == hub && FrameAllowedIn(row.ID, version) == present) rows.push_back(&row);
  }
  return rows;
}

// The row of `rows` with the value check `check`; nullptr when none has it.
const ID3FrameRow* RowWithCheck(const std::vector<const ID3FrameRow*>& rows, ID3TextCheck check) {
  auto it = std::find_if(rows.begin(), rows.end(),
                         [check](const ID3FrameRow* row) { return row->Check == check; });
  return it == rows.end() ? nullptr : *it;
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

// The two numbers of the tag's first frame of `row` (none without a row).
std::optional<std::pair<int, int>> TwoPartsOf(ID3FrameOwner& controller, const ID3FrameRow* row) {
  if (row == nullptr) return std::nullopt;
  return TwoPartsOf(FirstFrameAs<ID3TextFrame>(controller, row->ID));
}

// The timestamp text of a year frame with the date (TDAT) and time (TIME)
// frames of the tag, as far as they hold a valid date and time.
std::string TimestampTextOf(ID3FrameOwner& controller, const ID3NumberFrame& year,
                            const ID3FrameRow* dateRow, const ID3FrameRow* timeRow) {
  std::string text = year.GetTextString().Ansi();
  // A year that is no plain number is kept as it is: no date goes with it.
  if (year.HasKeptText()) return text;
  const auto date = TwoPartsOf(controller, dateRow);
  if (!date || EncodeDate(static_cast<int>(year.Value()), date->second, date->first).IsZero()) {
    return text;
  }
  char part[16];
  std::snprintf(part, sizeof part, "-%.2d-%.2d", date->second, date->first);
  text += part;
  const auto time = TwoPartsOf(controller, timeRow);
  if (time && IsValidTime(time->first, time->second, 0)) {
    std::snprintf(part, sizeof part, "T%.2d:%.2d", time->first, time->second);
    text += part;
  }
  return text;
}

// The year frame among `sources` (TYER with TDAT and TIME, TORY) made into
// the timestamp frame `target`.
void YearToTimestamp(ID3FrameOwner& controller, const std::vector<const ID3FrameRow*>& sources,
                     ID3FrameID target) {
  const ID3FrameRow* yearRow = RowWithCheck(sources, ID3TextCheck::Year);
  if (yearRow == nullptr || controller.HasFrameOf(target)) return;
  const ID3NumberFrame* year = FirstFrameAs<ID3NumberFrame>(controller, yearRow->ID);
  if (year == nullptr || year->IsBlank()) return;
  const std::string text =
      TimestampTextOf(controller, *year, RowWithCheck(sources, ID3TextCheck::Date),
                      RowWithCheck(sources, ID3TextCheck::Time));
  if (auto* timestamp = NewFrameAs<ID3TimestampFrame>(controller, target)) {
    timestamp->SetTextString(ID3TextString(text));
    timestamp->SizeChanged();
  }
}

// The timestamp frame `source`, when it holds a date, made into the frames
// of `targets`, in this order: the year (TYER, TORY) and, as far as the
// timestamp is precise, the date (TDAT, DDMM) and the time (TIME, HHMM).
// Nothing when the tag holds any of them.
void TimestampToYear(ID3FrameOwner& controller, ID3FrameID source,
                     const std::vector<const ID3FrameRow*>& targets) {
  const auto* timestamp = FirstFrameAs<ID3TimestampFrame>(controller, source);
  if (timestamp == nullptr || timestamp->IsBlank() || timestamp->Value().IsZero()) return;
  for (const ID3FrameRow* target : targets) {
    if (controller.HasFrameOf(target->ID)) return;
  }
  const ID3DateTime value = timestamp->Value();
  const int precision = timestamp->Precision();
  if (const ID3FrameRow* yearRow = RowWithCheck(targets, ID3TextCheck::Year)) {
    if (auto* year = NewFrameAs<ID3NumberFrame>(controller, yearRow->ID)) {
      year->SetValue(static_cast<std::uint32_t>(value.Year));
    }
  }
  char text[16];
  const ID3FrameRow* dateRow = RowWithCheck(targets, ID3TextCheck::Date);
  if (dateRow != nullptr && precision >= kPrecisionDay) {
    std::snprintf(text, sizeof text, "%.2d%.2d", value.Day, value.Month);
    if (auto* date = NewFrameAs<ID3TextFrame>(controller, dateRow->ID)) date->SetText(text);
  }
  const ID3FrameRow* timeRow = RowWithCheck(targets, ID3TextCheck::Time);
  if (timeRow != nullptr && precision >= kPrecisionHour) {
    std::snprintf(text, sizeof text, "%.2d%.2d", value.Hour, value.Minute);
    if (auto* time = NewFrameAs<ID3TextFrame>(controller, timeRow->ID)) time->SetText(text);
  }
}

// The timestamp `hub` (TDRC, TDOR) and the frames that have it as their
// counterpart, converted whichever way `version` asks.
void ConvertDates(ID3FrameOwner& controller, ID3FrameID hub, ID3Version version) {
  if (FrameAllowedIn(hub, version)) {
    YearToTimestamp(controller, RowsOfCounterpart(hub, version, false), hub);
  } else {
    TimestampToYear(controller, hub, RowsOfCounterpart(hub, version, true));
  }
}

// The entries of every frame whose counterpart is `target` (IPLS for TIPL;
// TIPL and TMCL for IPLS) and that `version` lacks, from the last frame to
// the first, added to the tag's `target` frame (made when there is none).
void MergePeopleLists(ID3FrameOwner& controller, ID3FrameID target, ID3Version version) {
  if (!FrameAllowedIn(target, version)) return;
  const std::vector<const ID3FrameRow*> sources = RowsOfCounterpart(target, version, false);
  if (sources.empty()) return;
  ID3Frames& frames = controller.Frames();
  for (int i = frames.Count() - 1; i >= 0; --i) {
    const auto* source = dynamic_cast<const ID3DoubleListFrame*>(frames.Items(i));
    if (source == nullptr || source->IsRaw() || source->IsBlank()) continue;
    if (FrameRow(source->FrameID()).Counterpart != target ||
        FrameAllowedIn(source->FrameID(), version)) {
      continue;
    }
    auto* into = FirstFrameAs<ID3DoubleListFrame>(controller, target);
    if (into == nullptr) into = NewFrameAs<ID3DoubleListFrame>(controller, target);
    if (into == nullptr) return;  // the tag holds one kept as stored
    std::vector<std::string> entries = into->List().Items();
    entries.insert(entries.end(), source->List().begin(), source->List().end());
    into->List().Assign(std::move(entries));
  }
}

// The timestamps whose counterparts are converted, in the order they are
// converted: the frames made are appended to the tag in this order.
constexpr ID3FrameID kDateHubs[] = {fiRecordingTime, fiOrigReleaseTime};

// Every conversion starts from a frame that has a counterpart (a timestamp
// hub has its year frame): most tags hold none, and a save then needs no
// walk over the table.
bool HoldsFrameWithCounterpart(ID3FrameOwner& controller) {
  const ID3Frames& frames = controller.Frames();
  for (int i = 0; i < frames.Count(); ++i) {
    if (FrameRow(frames.Items(i)->FrameID()).Counterpart != kNoCounterpart) return true;
  }
  return false;
}

}  // namespace

void ConvertCounterparts(ID3FrameOwner& controller, ID3Version version) {
  if (!HoldsFrameWithCounterpart(controller)) return;
  for (ID3FrameID hub : kDateHubs) ConvertDates(controller, hub, version);
  for (const ID3FrameRow& row : FrameRows()) {
    if (row.Kind == ID3FrameClassKind::DoubleListFrame) {
      MergePeopleLists(controller, row.ID, version);
    }
  }
}

}  // namespace tagvale::id3
