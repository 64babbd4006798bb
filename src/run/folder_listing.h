// Lists a collection folder's MP3 files with the attribute word the run
// filters on.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <string_view>

#include "run/file_identity.h"

namespace tagvale {

// Bits of the attribute word.
inline constexpr quint32 faReadOnly = 0x01;
inline constexpr quint32 faHidden = 0x02;
inline constexpr quint32 faDirectory = 0x10;
inline constexpr quint32 faArchive = 0x20;
// Entries with any attribute bit outside these are skipped by the run:
// read-only, system, volume label, folder, archive, device.
inline constexpr quint32 kScannedAttributes = 0x7D;

// One entry as the listing finds it; the name's bytes are valid during the
// visit only.
struct FolderEntry {
  // The name's bytes as the system gave them, without folder: they need not
  // be valid text (Latin-1 names copied from old disks).
  std::string_view nativeName;
  quint32 attributes = 0;
  qint64 lastWriteMsecs = 0;  // the modification time, since the epoch
  // The file's identity as this look saw it; without a change time where the
  // file system keeps no real one.
  FileIdentity identity;

  // The name as shown: what cannot be shown is replaced.
  QString Name() const {
    return QFile::decodeName(
        QByteArray::fromRawData(nativeName.data(), static_cast<qsizetype>(nativeName.size())));
  }
  QDateTime LastWriteTime() const {
    return QDateTime::fromMSecsSinceEpoch(lastWriteMsecs, Qt::UTC);
  }
};

// Visits the entries of `folder` whose names end in ".mp3" in any letter case,
// in the order the system lists them, with one status look each. Symbolic
// links are followed; folders carry faDirectory, regular files faArchive, plus
// faReadOnly when not writable (judged from the mode bits and the user's
// groups, as the system judges them without access lists, and from a
// read-only mount of the folder) and faHidden when the name starts with ".";
// sockets, FIFOs, devices and dangling links are left out. Nothing when the
// folder is missing. `visitOther`, when given, is told every other name with
// the open folder's handle, and nothing is looked up for it.
using OtherEntryVisitor = std::function<void(int folderHandle, const char* name)>;
void ForEachMp3Entry(const QString& folder, const std::function<void(const FolderEntry&)>& visit,
                     const OtherEntryVisitor& visitOther = {});

// The modification time of the file at `nativePath` (bytes, links followed),
// in msecs since the epoch; nothing when it cannot be read.
std::optional<qint64> LastWriteMsecs(const QByteArray& nativePath);

// For tests only: false makes every file system act as one without a real
// change time (FAT, exFAT) where one cannot be mounted; true restores the
// default.
void SetChangeTimesTrustedForTesting(bool trusted);

inline bool PassesAttributeFilter(quint32 attributes) {
  return (attributes & ~kScannedAttributes) == 0;
}

}  // namespace tagvale
