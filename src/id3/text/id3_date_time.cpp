/*
 * Checks calendar dates and times of day, builds date values from them and tells the current local
 * year. The Encode functions answer bad parts with the zero value instead of an error.
 */
#include "id3/text/id3_date_time.h"

#include <chrono>
#include <ctime>

namespace tagvale::id3 {

namespace {

// 2000 and 2024 are leap years, 1900 is not.
bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table; IsValidDate tests that before it calls.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

ID3DateTime EncodeDate(int year, int month, int day) {
  // 29 February 2023 gives the zero value.
  if (!IsValidDate(year, month, day)) return {};
  return ID3DateTime{year, month, day, 0, 0, 0};
}

ID3DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second)) return {};
  return ID3DateTime{year, month, day, hour, minute, second};
}

int CurrentYear() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#ifdef _WIN32
  // The Windows function takes its arguments in the reverse order.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900, so 124 means 2024.
  return local.tm_year + 1900;
}

}  // namespace tagvale::id3
