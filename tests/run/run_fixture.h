// Folders of files and collection records for the run's tests.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>
#include <filesystem>
#include <vector>

#include "settings/collection_record.h"
#include "test_files.h"

namespace tagvale::test {

inline QString QPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// 12 February 2008, noon: the date the test files carry unless told otherwise.
inline QDateTime DefaultFileTime() {
  return QDateTime(QDate(2008, 2, 12), QTime(12, 0));
}

inline void SetModificationTime(const QString& path, const QDateTime& time) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite) ||
      !file.setFileTime(time, QFileDevice::FileModificationTime)) {
    throw std::runtime_error("cannot set the time of " + path.toStdString());
  }
}

inline QDateTime ModificationTime(const QString& path) {
  return QFileInfo(path).lastModified();
}

// Writes `bytes` to folder/name and gives the file `time`.
inline QString MakeFile(const std::filesystem::path& folder, const std::string& name,
                        const Bytes& bytes = ToBytes("audio"),
                        const QDateTime& time = DefaultFileTime()) {
  std::filesystem::create_directories(folder);
  WriteFileBytes(folder / name, bytes);
  const QString path = QPath(folder / name);
  SetModificationTime(path, time);
  return path;
}

// Returns once a change made now gets another change time than one made
// before the call: the file system's clock moves in ticks.
inline void WaitForNextChangeTime(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".clock-probe";
  const auto changeTime = [&] {
    WriteFileBytes(probe, ToBytes("tick"));
    return QFileInfo(QPath(probe)).metadataChangeTime().toMSecsSinceEpoch();
  };
  const qint64 before = changeTime();
  while (changeTime() == before) QThread::msleep(1);
  std::filesystem::remove(probe);
}

struct Rules {
  bool album = false, artist = false, title = false, date = false, track = false;
  QString albumText = "New album", artistText = "New artist";
};

inline CollectionRecord Collection(const QString& name, const std::filesystem::path& folder,
                                   const Rules& rules = {}) {
  CollectionRecord record;
  record.PodcastName = name;
  record.MP3Folder = QPath(folder);
  record.OverrideMP3Album = rules.album;
  record.MP3AlbumReplacement = rules.albumText;
  record.OverrideMP3Artist = rules.artist;
  record.MP3ArtistReplacement = rules.artistText;
  record.OverrideMP3Title = rules.title;
  record.PrefixMP3TitleWithDate = rules.date;
  record.ResortTrackNo = rules.track;
  return record;
}

}  // namespace tagvale::test
