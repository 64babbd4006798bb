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

}  // namespace
}  // namespace tagvale
