// The engine's date and time value: calendar parts,
// all zero for "no date". Timestamp frames (ID3v2.4 section 4, "yyyy-MM-ddTHH:mm:ss")
// and the ownership frame's purchase date carry it.
#pragma once

#include <compare>

namespace tagvale::id3 {

struct ID3DateTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  // The zero value: no date.
  bool IsZero() const { return *this == ID3DateTime{}; }
  bool HasTime() const { return Hour != 0 || Minute != 0 || Second != 0; }

  auto operator<=>(const ID3DateTime&) const = default;
};

bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second);

// The date, or the zero value when it does not exist (year 1 to 9999).
ID3DateTime EncodeDate(int year, int month, int day);
// The date plus the time of day, or the zero value when either does not exist.
ID3DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second);

// Today's year by the system clock (local time).
int CurrentYear();

}  // namespace tagvale::id3
