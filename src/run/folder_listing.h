// Lists a collection folder's MP3 files with the attribute word the run
// filters on.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace tagvale {

// Bits of the attribute word.
inline constexpr quint32 faReadOnly = 0x01;
inline constexpr quint32 faHidden = 0x02;
inline constexpr quint32 faDirectory = 0x10;
inline constexpr quint32 faArchive = 0x20;
// Entries with any attribute bit outside these are skipped by the run:
// read-only, system, volume label, folder, archive, device.
inline constexpr quint32 kScannedAttributes = 0x7D;

struct FolderEntry {
  // The name as shown, without folder: a name need not be valid text (Latin-1
  // names copied from old disks), and what cannot be shown is replaced.
  QString name;
  QByteArray nativeName;  // the name's bytes as the system gave them
  quint32 attributes = 0;
  QDateTime lastWriteTime;
};

// Entries of `folder` whose names end in ".mp3" in any letter case, sorted by
// the name as shown. Symbolic links are followed; folders carry faDirectory,
// regular files faArchive, plus faReadOnly when not writable and faHidden
// when the name starts with "."; sockets, FIFOs, devices and dangling links
// are left out. Empty when the folder is missing or holds no such entry.
std::vector<FolderEntry> ListMp3Entries(const QString& folder);

// The modification time of the file at `nativePath` (bytes, links followed);
// invalid when it cannot be read.
QDateTime LastWriteTime(const QByteArray& nativePath);

inline bool PassesAttributeFilter(quint32 attributes) {
  return (attributes & ~kScannedAttributes) == 0;
}

}  // namespace tagvale
