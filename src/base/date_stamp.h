// Numbers and dates as the short texts used in titles, times and file names.
#pragma once

#include <QDateTime>
#include <QString>

namespace tagvale {

// The decimal text of `number`; when it is at most `width` characters long,
// (width - length + 1) zeros go in front, so width 1 gives 5 -> "05", 12 -> "12".
QString ZeroPad(int number, int width);

// Year (unpadded), month and day of `dateTime` in local time, without
// separators: 12 February 2008 -> "20080212".
QString FormatDateStamp(const QDateTime& dateTime);

}  // namespace tagvale
