#include "run/folder_listing.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace tagvale {

namespace {

// The attribute word of an entry, or 0 for one that is neither a folder nor
// a regular file (after following links).
quint32 AttributesOf(const QFileInfo& info) {
  quint32 attributes = 0;
  if (info.isDir()) {
    attributes = faDirectory;
  } else if (info.isFile()) {
    attributes = faArchive;
  } else {
    return 0;
  }
  if (!info.isWritable()) attributes |= faReadOnly;
  if (info.fileName().startsWith('.')) attributes |= faHidden;
  return attributes;
}

}  // namespace

std::vector<FolderEntry> ListMp3Entries(const QString& folder) {
  std::vector<FolderEntry> entries;
  if (folder.isEmpty()) return entries;
  QDirIterator iterator(folder, {QStringLiteral("*.mp3")},
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (iterator.hasNext()) {
    iterator.next();
    const QFileInfo info = iterator.fileInfo();
    const quint32 attributes = AttributesOf(info);
    if (attributes == 0) continue;
    entries.push_back({info.fileName(), attributes, info.lastModified()});
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace tagvale
