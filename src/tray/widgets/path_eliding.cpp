#include "tray/widgets/path_eliding.h"

#include <QRegularExpression>

namespace tagvale {

namespace {

const QChar kEllipsis(0x2026);

// Where the first path of `line` starts: at the line's start or after a
// blank; -1 when it holds none.
qsizetype PathStart(const QString& line) {
  static const QRegularExpression path(QStringLiteral(R"((?:^|\s)(/|\\\\|[A-Za-z]:[\\/]))"));
  const QRegularExpressionMatch match = path.match(line);
  return match.hasMatch() ? match.capturedStart(1) : -1;
}

bool IsSeparator(QChar character) {
  return character == QLatin1Char('/') || character == QLatin1Char('\\');
}

}  // namespace

QString ElidePathStart(const QString& line, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(line) <= width) return line;
  const qsizetype start = PathStart(line);
  if (start < 0) return metrics.elidedText(line, Qt::ElideRight, width);

  const QString before = line.left(start) + kEllipsis;
  // The least cut at a separator that fits, so that whole names stay.
  qsizetype lastSeparator = start;
  for (qsizetype cut = start + 1; cut < line.size(); ++cut) {
    if (!IsSeparator(line[cut])) continue;
    QString shown = before + line.mid(cut);
    if (metrics.horizontalAdvance(shown) <= width) return shown;
    lastSeparator = cut;
  }
  // Even the last name with what follows is too wide: it keeps its start.
  const QString tail = lastSeparator == start ? line : before + line.mid(lastSeparator);
  return metrics.elidedText(tail, Qt::ElideRight, width);
}

}  // namespace tagvale
