#include "run/title_key.h"

#include "base/text_fields.h"

namespace tagvale {

namespace {

void RemoveOneLeadingBlank(QString& text) {
  if (text.startsWith(' ')) text.remove(0, 1);
}

}  // namespace

QString TitleKey(const QString& fileName) {
  QString key = StripChars(fileName, QStringLiteral("-0123456789"));
  key = StripChar(StripChar(key, '{'), '}');
  RemoveOneLeadingBlank(key);
  const qsizetype dot = key.indexOf('.');
  key = dot < 0 ? QString() : key.left(dot);
  RemoveOneLeadingBlank(key);
  return key;
}

}  // namespace tagvale
