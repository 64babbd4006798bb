/*
 * Writes a Boolean as a fixed word, and reads one by trying both words before a number, so "-1"
 * gives true and "0.0" false.
 */
#include "settings/boolean_text.h"

namespace tagvale {

QString BooleanText(bool value) {
  return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> ReadBooleanText(const QString& text) {
  if (text.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  if (text.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  bool isNumber = false;
  const double number = text.toDouble(&isNumber);
  if (isNumber) return number != 0;
  return std::nullopt;
}

}  // namespace tagvale
