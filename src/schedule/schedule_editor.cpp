/*
 * Turns the stored schedule's texts into a state the user can edit, and that state back into a
 * record. Construction matches the frequency text to an item and parses time and day; the choosing
 * and changing methods then alter members alone. Rows and CanSave are worked out from these at
 * each call, and the store is written only in Save.
 */
#include "schedule/schedule_editor.h"

#include <algorithm>

#include "base/variant.h"
#include "settings/collection_store.h"

namespace tagvale {

namespace {

constexpr ScheduleKind kFrequencyItems[] = {ScheduleKind::Hourly, ScheduleKind::Daily,
                                            ScheduleKind::Weekly};
constexpr int kFrequencyItemCount = static_cast<int>(std::size(kFrequencyItems));

// The rows each frequency item shows, in the order of the items.
constexpr ScheduleRows kRowsShown[] = {
    {.Week = false, .Hour = false},  // Hourly
    {.Week = false, .Hour = true},   // Daily
    {.Week = true, .Hour = true},    // Weekly
};

ScheduleKind ItemNamed(const QString& frequency) {
  for (const ScheduleKind kind : kFrequencyItems) {
    if (frequency.compare(FrequencyName(kind), Qt::CaseInsensitive) == 0) return kind;
  }
  return ScheduleKind::None;
}

// The hourly "1", a missing value and any text that is no time read as
// midnight.
QTime StoredTimeOfDay(const QString& every) {
  return ParseTimeOfDay(every).value_or(QTime(0, 0));
}

// A number out of range goes to the nearer end, text that is no number to the first day: "0" gives
// 1, "45" gives 31, "x" gives 1.
int StoredDay(const QString& day) {
  bool isNumber = false;
  const int value = day.toInt(&isNumber);
  return std::clamp(isNumber ? value : ScheduleEditor::kFirstDay, ScheduleEditor::kFirstDay,
                    ScheduleEditor::kLastDay);
}

}  // namespace

ScheduleEditor::ScheduleEditor(CollectionStore& store) : ScheduleEditor(store, store.Schedule()) {}

// kind_ and storedEvery_ must stay declared before frequency_ and every_, which are initialized
// from them.
ScheduleEditor::ScheduleEditor(CollectionStore& store, const StoredSchedule& stored)
    : store_(store),
      storedFrequency_(stored.ScheduledFrequency),
      storedEvery_(StoredTimeOfDay(stored.Every)),
      kind_(ItemNamed(stored.ScheduledFrequency)),
      frequency_(kind_ == ScheduleKind::None ? stored.ScheduledFrequency : FrequencyName(kind_)),
      weekday_(stored.Weekday),
      monthName_(stored.MonthName),
      day_(StoredDay(stored.Day)),
      every_(storedEvery_) {}

std::optional<ScheduleRows> ScheduleEditor::Rows() const {
  if (kind_ == ScheduleKind::None) return std::nullopt;
  // The enumerator's value is the index, so Hourly, Daily and Weekly must be 0, 1 and 2.
  return kRowsShown[static_cast<int>(kind_)];
}

bool ScheduleEditor::CanSave() const {
  return kind_ != ScheduleKind::None && (kind_ != ScheduleKind::Weekly || !weekday_.isEmpty());
}

// A valid choice, even of the item already chosen, replaces a time set through ChangeEvery.
void ScheduleEditor::ChooseFrequency(int item) {
  if (item < 0 || item >= kFrequencyItemCount) return;
  kind_ = kFrequencyItems[item];
  frequency_ = FrequencyName(kind_);
  // Exactly the stored text: a stored "daily" chose the item but is not it.
  every_ = frequency_ == storedFrequency_ ? storedEvery_ : QTime(0, 0);
}

void ScheduleEditor::ChooseWeekday(const QString& weekday) {
  weekday_ = weekday;
}

void ScheduleEditor::ChangeEvery(const QTime& every) {
  every_ = every;
}

ScheduleRecord ScheduleEditor::ToSave() const {
  return {frequency_, every_, weekday_, monthName_, day_};
}

bool ScheduleEditor::Save() {
  if (!CanSave()) return false;
  store_.SaveSchedule(ToSave());
  return true;
}

}  // namespace tagvale
