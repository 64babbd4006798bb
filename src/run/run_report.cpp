/*
 * Builds a finished run's texts from the report's fields; the error and the warnings go into
 * neither of them.
 */
#include "run/run_report.h"

namespace tagvale {

namespace {

constexpr char kLineEnd[] = "\r\n";

}  // namespace

QString RunReport::HeaderText() const {
  return QStringLiteral("Tagvale Processed Time elapsed ") + ElapsedText;
}

QString RunReport::MessageText() const {
  QString text = QStringLiteral("Tagvale Processing completed.") + kLineEnd +
                 QStringLiteral("Info of Processed:") + kLineEnd;
  for (const QString& line : ProcessedInfo) text += line + kLineEnd;
  return text;
}

QString StatisticsLine(int count, const QString& folder, const QString& collectionName) {
  // Folder and name are filled in by one call, so a "%3" inside a folder's name stays as it is.
  return QStringLiteral("%1 file(s) in folder %2 for MP3 Collection \"%3\"")
      .arg(count)
      .arg(folder, collectionName);
}

}  // namespace tagvale
