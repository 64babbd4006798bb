#include "run/title_key.h"

namespace tagvale {

namespace {

bool IsDropped(QChar ch) {
  return ch == '-' || ch == '{' || ch == '}' || (ch >= '0' && ch <= '9');
}

}  // namespace

QString TitleKey(const QString& fileName) {
  // One pass: the kept characters before the first kept ".", less the
  // leading blanks the two removals take (at most two). Written through the
  // buffer: an append per character costs more than the rest of the pass.
  QString key(fileName.size(), Qt::Uninitialized);
  QChar* kept = key.data();
  qsizetype length = 0;
  for (const QChar ch : fileName) {
    if (IsDropped(ch)) continue;
    if (ch == '.') {
      key.truncate(length);
      const qsizetype blanks = key.startsWith(QLatin1String("  ")) ? 2
                               : key.startsWith(' ')               ? 1
                                                                   : 0;
      return key.remove(0, blanks);
    }
    kept[length++] = ch;
  }
  return {};  // no "." at all
}

}  // namespace tagvale
