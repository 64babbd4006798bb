/*
 * Finds calendar dates by adding a zone's UTC offset to an instant and counting whole days. DateOf
 * gets the offset from StretchAt, which keeps the stretches it has looked up in a sorted cache. A
 * lookup can change that cache without a lock, so one object must not be used by two threads at
 * once.
 */
#include "base/zone_dates.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

namespace tagvale {

namespace {

constexpr qint64 kMsecsPerDay = 86'400'000;
constexpr qint64 kJulianDayOfEpoch = 2'440'588;  // 1 January 1970

// Division in C++ rounds towards zero, which would put instants before 1970 on the wrong day: -1
// ms must give day -1, not 0. The divisor must be positive.
qint64 FloorDivide(qint64 value, qint64 divisor) {
  const qint64 quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

}  // namespace

ZoneDates::ZoneDates(const QTimeZone& zone) : zone_(zone) {}

QDate ZoneDates::DateOf(qint64 msecs) {
  if (!zone_.isValid()) return QDateTime::fromMSecsSinceEpoch(msecs).date();
  const Stretch& stretch = StretchAt(msecs);
  const qint64 local = msecs + qint64{stretch.offsetSeconds} * 1000;
  return QDate::fromJulianDay(kJulianDayOfEpoch + FloorDivide(local, kMsecsPerDay));
}

const ZoneDates::Stretch& ZoneDates::StretchAt(qint64 msecs) {
  // Finds the first stretch that begins after `msecs`; only the one before it can contain the
  // instant.
  auto after = std::upper_bound(stretches_.begin(), stretches_.end(), msecs,
                                [](qint64 at, const Stretch& s) { return at < s.from; });
  if (after != stretches_.begin() && msecs < std::prev(after)->to) return *std::prev(after);

  const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
  Stretch stretch{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                  zone_.offsetFromUtc(at)};
  if (zone_.hasTransitions()) {
    // The last transition at or before `msecs` and the first after it.
    const QTimeZone::OffsetData previous = zone_.previousTransition(at.addMSecs(1));
    const QTimeZone::OffsetData next = zone_.nextTransition(at);
    if (previous.atUtc.isValid()) stretch.from = previous.atUtc.toMSecsSinceEpoch();
    if (next.atUtc.isValid()) stretch.to = next.atUtc.toMSecsSinceEpoch();
  }
  if (stretch.from > msecs || stretch.to <= msecs) {
    // The zone's transitions disagree with its offset: this instant alone.
    lone_ = {msecs, msecs, stretch.offsetSeconds};
    return lone_;
  }
  // Inserting at `after` keeps the order the binary search needs. It may also move the elements,
  // so a returned reference holds only until the next call.
  return *stretches_.insert(after, stretch);
}

}  // namespace tagvale
