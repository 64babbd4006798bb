/*
 * Converts variants to text and to date-times, and times of day to and from text. Both conversions
 * dispatch on the stored type through std::visit. Numbers, Booleans and unassigned values all
 * become dates through DateTimeFromDayCount, which reports a bad count as an invalid date-time;
 * NumberAsDateTime turns that into an exception. Texts go through ParseTimeOfDay before they are
 * tried as ISO date-times.
 */
#include "base/variant.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace tagvale {

namespace {

const QDate kDayCountEpoch(1899, 12, 30);
// Also keeps the cast of the whole days to qint64 within range.
constexpr double kLargestDayCount = 1e9;

// Joins the lambdas into one overload set, so std::visit compiles only if each type a Variant can
// hold finds a handler.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out for compilers without class template argument deduction for
// aggregates (clang before 17, which builds the fuzz targets).
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Splits at the first blank only, so an AM or PM text that itself contains blanks still matches
// whole.
std::optional<QTime> ParseTwelveHourTime(const QString& text, const QLocale& locale) {
  const qsizetype blank = text.indexOf(u' ');
  if (blank < 0) return std::nullopt;
  const QString designator = text.mid(blank + 1);
  const bool pm = designator.compare(locale.pmText(), Qt::CaseInsensitive) == 0;
  const bool am = designator.compare(locale.amText(), Qt::CaseInsensitive) == 0;
  if (!am && !pm) return std::nullopt;
  const QTime clock = QTime::fromString(text.left(blank), u"hh:mm:ss");
  if (!clock.isValid() || clock.hour() < 1 || clock.hour() > 12) return std::nullopt;
  // Hour 12 counts as 0 before the PM half is added: 12:05:00 AM becomes 00:05:00, 12:05:00 PM
  // stays 12:05:00, and 01:05:00 PM becomes 13:05:00.
  const int hour = clock.hour() % 12 + (pm ? 12 : 0);
  return QTime(hour, clock.minute(), clock.second());
}

[[noreturn]] void RaiseConversionError(const char* type) {
  throw std::invalid_argument(std::string("Could not convert variant of type (") + type +
                              ") into type (Date)");
}

// Integers come through here too, so their error message also names the type Double.
QDateTime NumberAsDateTime(double days) {
  QDateTime dateTime = DateTimeFromDayCount(days);
  if (!dateTime.isValid()) RaiseConversionError("Double");
  return dateTime;
}

}  // namespace

QString VariantToText(const Variant& value) {
  return std::visit(
      Overloaded{
          [](VariantEmpty) { return QString(); },
          [](VariantNull) { return QString(); },
          [](bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); },
          [](qint64 number) { return QString::number(number); },
          [](double number) { return QString::number(number, 'g', 15); },
          [](const QString& text) { return text; },
          [](const QDateTime& dateTime) {
            return QLocale().toString(dateTime, QLocale::ShortFormat);
          },
      },
      value);
}

QDateTime DateTimeFromDayCount(double days) {
  // Far beyond any calendar date (or not a number at all): no date-time.
  if (!(std::fabs(days) < kLargestDayCount)) return {};
  // Negative counts still carry a positive time of day: -1.25 is 29 December 1899, 06:00.
  const double wholeDays = std::trunc(days);
  // Rounded to the nearest millisecond: 2.25 gives 21,600,000 ms, so 1 January 1900, 06:00. A
  // fraction just below 1 can round up to a full day, which addMSecs carries into the next date.
  const qint64 milliseconds = std::llround(std::fabs(days - wholeDays) * 86400000.0);
  return QDateTime(kDayCountEpoch.addDays(static_cast<qint64>(wholeDays)), QTime(0, 0))
      .addMSecs(milliseconds);
}

QDateTime VariantToDateTime(const Variant& value) {
  return std::visit(Overloaded{
                        [](VariantEmpty) { return DateTimeFromDayCount(0); },
                        [](VariantNull) { return DateTimeFromDayCount(0); },
                        [](bool flag) { return DateTimeFromDayCount(flag ? -1 : 0); },
                        [](qint64 number) { return NumberAsDateTime(static_cast<double>(number)); },
                        [](double number) { return NumberAsDateTime(number); },
                        [](const QString& text) {
                          // A bare time of day lands on day 0, the same date a number between 0
                          // and 1 gives.
                          if (const std::optional<QTime> time = ParseTimeOfDay(text)) {
                            return QDateTime(kDayCountEpoch, *time);
                          }
                          QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
                          if (!dateTime.isValid()) RaiseConversionError("String");
                          return dateTime;
                        },
                        [](const QDateTime& dateTime) { return dateTime; },
                    },
                    value);
}

QString FormatTimeAMPM(const QTime& time) {
  const QLocale locale;
  // Hours 0 and 12 both show as 12, and 13 shows as 01; the AM or PM text tells the halves of the
  // day apart.
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1:%2:%3 %4")
      .arg(hour, 2, 10, QChar(u'0'))
      .arg(time.minute(), 2, 10, QChar(u'0'))
      .arg(time.second(), 2, 10, QChar(u'0'))
      .arg(time.hour() < 12 ? locale.amText() : locale.pmText());
}

// "13:00:00 PM" fits neither form: the hour is too large for the first, and the second allows no
// text after the seconds.
std::optional<QTime> ParseTimeOfDay(const QString& text) {
  if (const std::optional<QTime> time = ParseTwelveHourTime(text, QLocale())) return time;
  const QTime time = QTime::fromString(text, u"HH:mm:ss");
  if (time.isValid()) return time;
  return std::nullopt;
}

}  // namespace tagvale
