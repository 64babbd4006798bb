/*
 * Builds date texts without separators by padding month and day to two digits.
 */
#include "base/date_stamp.h"

namespace tagvale {

QString ZeroPad(int number, int width) {
  QString text = QString::number(number);
  if (text.size() <= width) text.prepend(QString(width - text.size() + 1, u'0'));
  return text;
}

QString DateStampOf(QDate date) {
  return QString::number(date.year()) + ZeroPad(date.month(), 1) + ZeroPad(date.day(), 1);
}

QString FormatDateStamp(const QDateTime& dateTime) {
  return DateStampOf(dateTime.toLocalTime().date());
}

QString FormatDateStamp(const QDateTime& dateTime, const QTimeZone& zone) {
  // The zone can change the day: 23:30 UTC on 12 February 2008 gives "20080213" at UTC+1.
  if (!zone.isValid()) return FormatDateStamp(dateTime);
  return DateStampOf(dateTime.toTimeZone(zone).date());
}

}  // namespace tagvale
