/*
 * Cuts delimited texts into fields, strips characters and sets the head of a list. The text
 * functions return new strings, while SetFirstString changes the caller's list in place.
 */
#include "base/text_fields.h"

namespace tagvale {

QString GetDelimitedField(const QString& text, int index, const QString& delimiter) {
  // An empty delimiter never separates anything; every field is then empty.
  if (index < 0 || text.isEmpty() || delimiter.isEmpty()) return {};
  if (index == 0 && text.startsWith(delimiter)) return {};

  qsizetype start = 0;
  // Each pass moves `start` just past one more delimiter: in "a;b;c" with index 1 it goes from 0
  // to 2. A text that runs out of delimiters, or ends on one as "a;" does, has no such field.
  for (int skipped = 0; skipped < index; ++skipped) {
    const qsizetype found = text.indexOf(delimiter, start);
    if (found < 0) return {};
    start = found + delimiter.size();
    if (start >= text.size()) return {};
  }
  if (QStringView(text).mid(start).startsWith(delimiter, Qt::CaseInsensitive)) return {};

  const qsizetype end = text.indexOf(delimiter, start + 1);
  return text.mid(start, end < 0 ? -1 : end - start);
}

QString StripChar(const QString& text, QChar ch) {
  QString result = text;
  result.remove(ch);
  return result;
}

QString StripChars(const QString& text, const QString& set) {
  QString result;
  result.reserve(text.size());
  for (const QChar ch : text) {
    if (!set.contains(ch)) result.append(ch);
  }
  return result;
}

void SetFirstString(QStringList& list, const QString& text) {
  if (list.isEmpty()) {
    list.append(text);
  } else {
    list.first() = text;
  }
}

}  // namespace tagvale
