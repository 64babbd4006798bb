/*
 * Checks the number padding and the date stamps. The stamp is tried at both ends of a day to show
 * that the time of day plays no part, then in a named zone, where the same instant can fall on
 * another date.
 */
#include "base/date_stamp.h"

#include <gtest/gtest.h>

namespace tagvale {
namespace {

TEST(ZeroPadTest, PadsUpToOneMoreThanTheWidth) {
  struct Case {
    int number;
    int width;
    QString expected;
  };
  // The result has at least width + 1 characters: 5 with width 3 gives "0005", while 123 with
  // width 1 is already long enough. A minus sign counts as a character, so -5 gets no zero.
  const Case cases[] = {
      {5, 1, "05"}, {12, 1, "12"},  {0, 1, "00"},  {123, 1, "123"},
      {5, 0, "5"},  {5, 3, "0005"}, {-5, 1, "-5"}, {2008, 4, "02008"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZeroPad(c.number, c.width), c.expected) << c.number << " width " << c.width;
  }
}

TEST(FormatDateStampTest, WritesYearMonthDayWithoutSeparators) {
  struct Case {
    QDate date;
    QString expected;
  };
  // The year is not padded, so the year 999 gives seven digits.
  const Case cases[] = {
      {QDate(2008, 2, 12), "20080212"},
      {QDate(2008, 1, 3), "20080103"},
      {QDate(2019, 12, 31), "20191231"},
      {QDate(999, 7, 4), "9990704"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateStamp(QDateTime(c.date, QTime(23, 59, 59))), c.expected);
    EXPECT_EQ(FormatDateStamp(QDateTime(c.date, QTime(0, 0))), c.expected);
  }
}

// The stamp in a given zone: the date there, and the local stamp for the
// system zone (which the run takes once instead of asking per file).
TEST(FormatDateStampTest, TakesTheDateInTheGivenZone) {
  const QTimeZone tokyo("Asia/Tokyo");
  ASSERT_TRUE(tokyo.isValid());
  struct Case {
    QDateTime utc;
    QString inTokyo;
  };
  // Tokyo is nine hours ahead of UTC: 14:59:59 is 23:59:59 there, and 15:00 is already the next
  // day.
  const Case cases[] = {
      {QDateTime(QDate(2008, 2, 12), QTime(14, 59, 59), Qt::UTC), "20080212"},
      {QDateTime(QDate(2008, 2, 12), QTime(15, 0), Qt::UTC), "20080213"},
      {QDateTime(QDate(2019, 12, 31), QTime(23, 0), Qt::UTC), "20200101"},
  };
  const QTimeZone system = QTimeZone::systemTimeZone();
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateStamp(c.utc, tokyo), c.inTokyo)
        << c.utc.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(FormatDateStamp(c.utc, system), FormatDateStamp(c.utc));
    // An invalid zone means local time.
    EXPECT_EQ(FormatDateStamp(c.utc, QTimeZone()), FormatDateStamp(c.utc));
  }
}

}  // namespace
}  // namespace tagvale
