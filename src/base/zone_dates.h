// Calendar dates of many instants in one time zone. The zone's offset is
// looked up once per stretch between two of its transitions, not per instant:
// a run dates tens of thousands of files, nearly all within a few stretches.
#pragma once

#include <QDate>
#include <QTimeZone>
#include <QtGlobal>
#include <vector>

namespace tagvale {

class ZoneDates {
 public:
  // Local time when `zone` is not valid (then without the saving).
  explicit ZoneDates(const QTimeZone& zone);

  // The date in the zone at `msecs` since the epoch, as
  // QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toTimeZone(zone).date().
  QDate DateOf(qint64 msecs);

 private:
  // A stretch of time in which the zone's offset from UTC stays the same.
  struct Stretch {
    qint64 from;  // msecs since the epoch, included
    qint64 to;    // excluded
    int offsetSeconds;
  };

  const Stretch& StretchAt(qint64 msecs);

  QTimeZone zone_;
  std::vector<Stretch> stretches_;  // sorted by `from`, not overlapping
  Stretch lone_{};                  // an instant no stretch could be found for
};

}  // namespace tagvale
