/*
 * Formats a value by mode, testing for Null before any conversion so that each mode decides what
 * Null becomes.
 */
#include "base/field_value.h"

namespace tagvale {

namespace {

QString Quoted(QString text) {
  // Inner marks are doubled before the outer ones are added, or those would be doubled too: it's
  // becomes 'it''s'.
  text.replace(QStringLiteral("'"), QStringLiteral("''"));
  return u'\'' + text + u'\'';
}

QString TimeText(const Variant& value) {
  return FormatTimeAMPM(VariantToDateTime(value).time());
}

}  // namespace

Variant FormatFieldValue(const Variant& value, int mode) {
  const bool null = IsNull(value);
  switch (mode) {
    case fvmQuotedText:
      return null ? QStringLiteral("''") : Quoted(VariantToText(value));
    case fvmQuotedTime:
      // The unformatted pattern itself stands for Null, as the comparison expects.
      return Quoted(null ? QStringLiteral("01:01:01 AMPM") : TimeText(value));
    case fvmUnchanged:
      return value;
    case fvmTime:
      return null ? value : Variant(TimeText(value));
    default:
      return VariantEmpty{};
  }
}

}  // namespace tagvale
