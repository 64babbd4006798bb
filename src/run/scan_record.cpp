/*
 * Joins a record's text fields and then its track numbers into one semicolon-separated line.
 */
#include "run/scan_record.h"

#include <QStringList>

namespace tagvale {

QString ScanRecord::Line() const {
  QStringList fields{PodcastName, TitleKey, FileName, MP3Folder, DateStamp};
  for (int number : TrackNumbers) fields.append(QString::number(number));
  return fields.join(';');
}

}  // namespace tagvale
