// Numbers and dates as the short texts used in titles, times and file names.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace tagvale {

// The decimal text of `number`; when it is at most `width` characters long,
// (width - length + 1) zeros go in front, so width 1 gives 5 -> "05", 12 -> "12".
QString ZeroPad(int number, int width);

// Year (unpadded), month and day of `date`, without separators: 12 February
// 2008 -> "20080212".
QString DateStampOf(QDate date);
// Year (unpadded), month and day of `dateTime` in local time, without
// separators: 12 February 2008 -> "20080212".
QString FormatDateStamp(const QDateTime& dateTime);
// The same in `zone` (local time when `zone` is not valid). For many stamps
// in a row with the system zone taken once: local time makes the C library
// look at the zone files again on every call.
QString FormatDateStamp(const QDateTime& dateTime, const QTimeZone& zone);

}  // namespace tagvale
