// Schedule kinds and the names the schedule is stored with.
#pragma once

#include <QString>

namespace tagvale {

enum class ScheduleKind : int { None = -1, Hourly = 0, Daily = 1, Weekly = 2, MonthKind = 3 };

// "Hourly", "Daily", "Weekly" (exact letter case); any other text, the empty
// text included, is the month kind.
ScheduleKind FrequencyIndex(const QString& frequency);

// The name the hourly, daily or weekly kind is stored with; the empty text
// for the others.
QString FrequencyName(ScheduleKind kind);

// "Sunday" 1 to "Friday" 6; any other text, "Saturday" included, 7.
int WeekdayNumber(const QString& weekday);

// "January" 1 to "November" 11; any other text, "December" included, 12.
int MonthNumber(const QString& monthName);

}  // namespace tagvale
