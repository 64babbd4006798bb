// What a finished run tells the user: the statistics line of each collection
// scanned, the files left untouched, the error that ended it, and its time.
#pragma once

#include <QString>
#include <QStringList>

namespace tagvale {

struct RunReport {
  // One "%d file(s) in folder %s for MP3 Collection "%s"" line per collection
  // whose folder listing found entries, in collection order.
  QStringList ProcessedInfo;
  // One line per file left untouched because it is not MPEG audio.
  QStringList Warnings;
  // The error that ended the run, naming the file it concerns; empty when
  // the run went to its end.
  QString Error;
  // The stopwatch text of this run alone.
  QString ElapsedText;
  // Files counted but not opened: as the last run left them, under the same rules.
  int FilesNotRead = 0;

  // "Tagvale Processed Time elapsed " and the elapsed text.
  QString HeaderText() const;
  // "Tagvale Processing completed.", "Info of Processed:" and the statistics
  // lines, each line ended by a carriage return and line feed.
  QString MessageText() const;
};

QString StatisticsLine(int count, const QString& folder, const QString& collectionName);

}  // namespace tagvale
