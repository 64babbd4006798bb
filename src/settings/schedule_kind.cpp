#include "settings/schedule_kind.h"

#include <array>

namespace tagvale {

namespace {

// The position of `text` in `names` plus one, or the size of `names` plus one
// when absent: the last name of the cycle is the fallback for anything unknown.
template <std::size_t Size>
int NumberInList(const QString& text, const std::array<const char16_t*, Size>& names) {
  for (std::size_t i = 0; i < Size; ++i) {
    if (text == QStringView(names[i])) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(Size) + 1;
}

constexpr std::array<const char16_t*, 3> kFrequencies = {u"Hourly", u"Daily", u"Weekly"};
constexpr std::array<const char16_t*, 6> kWeekdays = {u"Sunday",    u"Monday",   u"Tuesday",
                                                      u"Wednesday", u"Thursday", u"Friday"};
constexpr std::array<const char16_t*, 11> kMonths = {
    u"January", u"February", u"March",     u"April",   u"May",     u"June",
    u"July",    u"August",   u"September", u"October", u"November"};

}  // namespace

ScheduleKind FrequencyIndex(const QString& frequency) {
  return static_cast<ScheduleKind>(NumberInList(frequency, kFrequencies) - 1);
}

QString FrequencyName(ScheduleKind kind) {
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= static_cast<int>(kFrequencies.size())) return {};
  return QString::fromUtf16(kFrequencies[index]);
}

int WeekdayNumber(const QString& weekday) {
  return NumberInList(weekday, kWeekdays);
}

int MonthNumber(const QString& monthName) {
  return NumberInList(monthName, kMonths);
}

}  // namespace tagvale
