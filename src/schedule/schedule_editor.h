// What the schedule dialog decides, without its widgets: the frequency,
// weekday and time the controls show, the rows the frequency shows, whether
// "&Save" is usable and what saving stores. The dialog hands each event of
// the user here and shows the outcome.
#pragma once

#include <QString>
#include <QTime>
#include <optional>

#include "settings/collection_record.h"
#include "settings/schedule_kind.h"

namespace tagvale {

class CollectionStore;

// The rows a frequency shows under the frequency row.
struct ScheduleRows {
  bool Week = false;
  bool Hour = false;
  bool operator==(const ScheduleRows&) const = default;
};

class ScheduleEditor {
 public:
  // The range of the hidden day of the month, which its box allows too.
  static constexpr int kFirstDay = 1;
  static constexpr int kLastDay = 31;

  // Filled from the stored schedule. A stored frequency that names an item
  // ignoring letter case chooses it; any other text is shown as it is, with
  // no item chosen.
  explicit ScheduleEditor(CollectionStore& store);

  // The frequency as the list shows it: an item's name, or the stored text.
  const QString& Frequency() const { return frequency_; }
  // The weekday and month as their lists show them: stored texts that are no
  // item are kept and stored again.
  const QString& Weekday() const { return weekday_; }
  const QString& MonthName() const { return monthName_; }
  int Day() const { return day_; }
  const QTime& Every() const { return every_; }
  // None while no frequency item is chosen: the layout stays as it is.
  std::optional<ScheduleRows> Rows() const;
  // Saving needs a frequency, and for a weekly schedule a weekday: an empty
  // choice would store the month kind, or a weekday the timer reads as
  // Saturday.
  bool CanSave() const;

  // The frequency item at `item` in the order of ScheduleKind; any other
  // number changes nothing. The time starts at midnight for another frequency than
  // the stored one and comes back with it.
  void ChooseFrequency(int item);
  void ChooseWeekday(const QString& weekday);
  void ChangeEvery(const QTime& every);
  // What "&Save" stores.
  ScheduleRecord ToSave() const;
  // Stores ToSave() when CanSave(); false when it cannot. An error of the
  // store propagates and leaves the editor as it was.
  bool Save();

 private:
  ScheduleEditor(CollectionStore& store, const StoredSchedule& stored);

  CollectionStore& store_;
  const QString storedFrequency_;
  const QTime storedEvery_;
  ScheduleKind kind_ = ScheduleKind::None;
  QString frequency_;
  QString weekday_;
  QString monthName_;
  int day_ = kFirstDay;
  QTime every_;
};

}  // namespace tagvale
