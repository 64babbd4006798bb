// One MP3 file found by a run's scan, with the fields it is sorted, numbered
// and tagged by. The fields stay separate values, so names holding ";" are
// carried whole; Line() joins them for sorting only.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace tagvale {

struct ScanRecord {
  QString PodcastName;
  QString TitleKey;
  QString FileName;           // as shown, without folder (see FolderEntry)
  QByteArray NativeFileName;  // as the system gave it: the name the file is opened by
  QString MP3Folder;          // as stored in the collection
  QString DateStamp;          // of the last-write time at the scan; sorting only
  // Appended by the numbering, one per collection carrying this name; the
  // first is the track number.
  QList<int> TrackNumbers;

  // The fields joined by ";", numbers included: the text the work list sorts.
  QString Line() const;
  // The path as shown, in texts for the user.
  QString Path() const { return MP3Folder + '/' + FileName; }
  // The path to open: the name's bytes as listed, which need not be valid
  // text (a Latin-1 name copied from an old disk).
  QByteArray NativePath() const { return QFile::encodeName(MP3Folder) + '/' + NativeFileName; }
  int TrackNumber() const { return TrackNumbers.isEmpty() ? 0 : TrackNumbers.first(); }
};

}  // namespace tagvale
