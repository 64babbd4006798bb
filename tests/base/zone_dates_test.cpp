#include "base/zone_dates.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace tagvale {
namespace {

// The dates must be those QDateTime gives in the zone, on both sides of each
// transition, whatever order the instants come in (the stretches are kept).
TEST(ZoneDatesTest, GivesTheDatesQDateTimeGivesAroundTransitions) {
  struct Case {
    const char* zone;
    QDateTime transitionUtc;  // an offset change near a local midnight
  };
  const Case cases[] = {
      {"Europe/Berlin", QDateTime(QDate(2008, 3, 30), QTime(1, 0), Qt::UTC)},
      {"America/Santiago", QDateTime(QDate(2019, 4, 7), QTime(3, 0), Qt::UTC)},  // at midnight
      {"Pacific/Apia", QDateTime(QDate(2011, 12, 30), QTime(10, 0), Qt::UTC)},   // a day skipped
      {"Asia/Kolkata", QDateTime(QDate(2008, 2, 11), QTime(18, 30), Qt::UTC)},   // no transition
      {"UTC", QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC)},       // before the epoch
  };
  const qint64 offsets[] = {-86'400'000, -3'600'001, -1, 0, 1, 3'599'999, 86'400'000, -7'200'000};
  for (const Case& c : cases) {
    const QTimeZone zone(c.zone);
    ASSERT_TRUE(zone.isValid()) << c.zone;
    ZoneDates dates(zone);
    for (const qint64 offset : offsets) {
      const qint64 at = c.transitionUtc.toMSecsSinceEpoch() + offset;
      EXPECT_EQ(dates.DateOf(at),
                QDateTime::fromMSecsSinceEpoch(at, Qt::UTC).toTimeZone(zone).date())
          << c.zone << " " << offset;
    }
  }
}

TEST(ZoneDatesTest, AnInvalidZoneGivesLocalDates) {
  ZoneDates dates{QTimeZone()};
  const qint64 at = QDateTime(QDate(2008, 2, 12), QTime(0, 30), Qt::UTC).toMSecsSinceEpoch();
  EXPECT_EQ(dates.DateOf(at), QDateTime::fromMSecsSinceEpoch(at).date());
}

}  // namespace
}  // namespace tagvale
