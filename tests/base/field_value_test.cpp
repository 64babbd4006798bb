/*
 * Checks how stored values become text and how text is read back as a time. Time designators come
 * from the default locale, so the tests that write or read them put a ScopedLocale in place first.
 * The day-count and plain-text tests set none. Fixed values are used throughout, so the results do
 * not depend on the clock.
 */
#include "base/field_value.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "scoped_locale.h"

namespace tagvale {
namespace {

using test::EnglishLocale;
using test::ScopedLocale;

QDateTime At(int hour, int minute, int second) {
  return QDateTime(QDate(2008, 2, 12), QTime(hour, minute, second));
}

TEST(FormatFieldValueTest, FormatsEachModeAsTheSettingsAndComparisonsExpect) {
  const ScopedLocale english(EnglishLocale());
  struct Case {
    const char* name;
    Variant value;
    int mode;
    Variant expected;
  };
  // Mode 1 quotes the text and doubles inner quotes, 4 gives a quoted twelve-hour time, 18 the
  // same time without quotes, and 16 hands the value back as it is. Null differs by mode: '' in 1,
  // a fixed pattern in 4, and still Null in 16 and 18. Mode 2 stands for a mode without a rule and
  // gives an empty variant.
  const Case cases[] = {
      {"inner quote doubled", QString("O'Brien"), 1, QString("'O''Brien'")},
      {"Null quoted empty", VariantNull{}, 1, QString("''")},
      {"nothing quoted empty", VariantEmpty{}, 1, QString("''")},
      {"integer as text", qint64(0), 1, QString("'0'")},
      {"afternoon", At(14, 30, 0), 4, QString("'02:30:00 PM'")},
      {"midnight", At(0, 0, 0), 4, QString("'12:00:00 AM'")},
      {"noon", At(12, 0, 0), 4, QString("'12:00:00 PM'")},
      {"Null is the pattern", VariantNull{}, 4, QString("'01:01:01 AMPM'")},
      {"stored text read back", QString("07:05:09 PM"), 4, QString("'07:05:09 PM'")},
      {"unchanged text", QString("x"), 16, QString("x")},
      {"unchanged Null", VariantNull{}, 16, VariantNull{}},
      {"time unquoted", At(19, 5, 9), 18, QString("07:05:09 PM")},
      {"morning unquoted", At(9, 30, 0), 18, QString("09:30:00 AM")},
      {"time of Null", VariantNull{}, 18, VariantNull{}},
      {"other mode", QString("x"), 2, VariantEmpty{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFieldValue(c.value, c.mode), c.expected) << c.name;
  }
}

TEST(FormatFieldValueTest, UsesTheLocalesDesignators) {
  const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  // QLocale() copies the default locale, so this must come after the German one is set.
  const QString expected = "'02:30:00 " + QLocale().pmText() + "'";
  EXPECT_EQ(FormatFieldValue(At(14, 30, 0), 4), Variant(expected));
}

TEST(FormatFieldValueTest, AValueThatIsNoTimeCannotBeFormattedAsOne) {
  const ScopedLocale english(EnglishLocale());
  EXPECT_THROW(FormatFieldValue(QString("half past two"), 4), std::invalid_argument);
  EXPECT_THROW(FormatFieldValue(QString("13:00:00 PM"), 18), std::invalid_argument);
  // A number is taken as a day count, and this one is far beyond what a date can hold.
  EXPECT_THROW(FormatFieldValue(1e300, 4), std::invalid_argument);
}

TEST(TimeOfDayTest, ReadsWhatItWritesAndTheTwentyFourHourForm) {
  const ScopedLocale english(EnglishLocale());
  for (const QTime& time : {QTime(0, 0), QTime(0, 59, 59), QTime(11, 59, 59), QTime(12, 0),
                            QTime(13, 1, 2), QTime(23, 59, 59)}) {
    EXPECT_EQ(ParseTimeOfDay(FormatTimeAMPM(time)), time) << FormatTimeAMPM(time).toStdString();
  }
  EXPECT_EQ(ParseTimeOfDay("09:30:00 pm"), QTime(21, 30));
  EXPECT_EQ(ParseTimeOfDay("21:30:00"), QTime(21, 30));
  // With a designator the hour must be 1 to 12, so 00 and 13 are refused. The seconds are required
  // too.
  for (const char* text : {"", "1", "00:00:00 AM", "13:00:00 PM", "09:30 PM", "09:30:00 XM"}) {
    EXPECT_EQ(ParseTimeOfDay(text), std::nullopt) << text;
  }
}

TEST(VariantTest, DayCountsStartOnThirtiethOfDecember1899) {
  EXPECT_EQ(DateTimeFromDayCount(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  EXPECT_EQ(DateTimeFromDayCount(2.25), QDateTime(QDate(1900, 1, 1), QTime(6, 0)));
  // The whole part counts days back but the fraction still runs forward from midnight: -1.25 is
  // one day back, then 06:00, not 18:00 on the 28th.
  EXPECT_EQ(DateTimeFromDayCount(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  EXPECT_EQ(DateTimeFromDayCount(39490.5), QDateTime(QDate(2008, 2, 12), QTime(12, 0)));
}

TEST(VariantTest, TextOfEachKind) {
  EXPECT_EQ(VariantToText(VariantEmpty{}), "");
  EXPECT_EQ(VariantToText(VariantNull{}), "");
  EXPECT_EQ(VariantToText(true), "True");
  EXPECT_EQ(VariantToText(false), "False");
  EXPECT_EQ(VariantToText(qint64(-42)), "-42");
  EXPECT_EQ(VariantToText(2.5), "2.5");
  EXPECT_EQ(VariantToText(QString("Jazz")), "Jazz");
}

}  // namespace
}  // namespace tagvale
