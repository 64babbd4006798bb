// One MP3 file found by a run's scan, with the fields it is sorted, numbered
// and tagged by. The fields stay separate values, so names holding ";" are
// carried whole; Line() joins them for sorting only.
#pragma once

#include <QList>
#include <QString>

namespace tagvale {

struct ScanRecord {
  QString PodcastName;
  QString TitleKey;
  QString FileName;   // as listed, without folder
  QString MP3Folder;  // as stored in the collection
  QString DateStamp;  // of the last-write time at the scan; sorting only
  // Appended by the numbering, one per collection carrying this name; the
  // first is the track number.
  QList<int> TrackNumbers;

  // The fields joined by ";", numbers included: the text the work list sorts.
  QString Line() const;
  QString Path() const { return MP3Folder + '/' + FileName; }
  int TrackNumber() const { return TrackNumbers.isEmpty() ? 0 : TrackNumbers.first(); }
};

}  // namespace tagvale
