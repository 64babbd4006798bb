// Text helpers every layer shares: fields of delimited texts, stripping
// characters, and replacing the first line of a list.
#pragma once

#include <QString>
#include <QStringList>

namespace tagvale {

// Field `index` (from 0) of `text` split at `delimiter`; empty for any position
// outside the text, for an empty field, and for a negative index.
QString GetDelimitedField(const QString& text, int index, const QString& delimiter);

// `text` without any `ch`.
QString StripChar(const QString& text, QChar ch);

// `text` without any character that occurs in `set`.
QString StripChars(const QString& text, const QString& set);

// Replaces the first line of `list` with `text`, or adds it when the list is empty.
void SetFirstString(QStringList& list, const QString& text);

}  // namespace tagvale
