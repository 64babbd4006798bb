// A small variant value: nothing (unassigned), Null, a Boolean, an integer, a
// floating-point number, a text or a date-time. Settings reads, field
// formatting and activity records hand such values around.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <optional>
#include <variant>

namespace tagvale {

struct VariantEmpty {
  bool operator==(const VariantEmpty&) const = default;
};
struct VariantNull {
  bool operator==(const VariantNull&) const = default;
};

using Variant = std::variant<VariantEmpty, VariantNull, bool, qint64, double, QString, QDateTime>;

inline bool IsEmpty(const Variant& value) {
  return std::holds_alternative<VariantEmpty>(value);
}
inline bool IsNull(const Variant& value) {
  return std::holds_alternative<VariantNull>(value);
}

// The value as text: empty for nothing and Null, "True"/"False" for Booleans,
// decimal numbers, and the date-time in the locale's short format.
QString VariantToText(const Variant& value);

// The value as a date-time. Numbers count days since 30 December 1899 (the
// fraction is the time of day); texts are read as a time of day in the
// "hh:mm:ss AMPM" or 24-hour "HH:mm:ss" form, or as an ISO date-time.
// Throws std::invalid_argument for a text that is none of these, or a number
// that is no date.
QDateTime VariantToDateTime(const Variant& value);

// A day count since 30 December 1899 with the time of day as its fraction, in
// local time; invalid for a count that is no number or far beyond any calendar.
QDateTime DateTimeFromDayCount(double days);

// "hh:mm:ss AMPM": the hour on the 12-hour clock with two digits, two-digit
// minutes and seconds, a blank and the AM or PM text of the current locale.
QString FormatTimeAMPM(const QTime& time);

// Reads a time written by FormatTimeAMPM in the current locale, or a 24-hour "HH:mm:ss".
std::optional<QTime> ParseTimeOfDay(const QString& text);

}  // namespace tagvale
