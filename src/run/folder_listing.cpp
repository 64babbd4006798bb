#include "run/folder_listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <string_view>

namespace tagvale {

namespace {

bool HasMp3Suffix(std::string_view name) {
  constexpr std::string_view kSuffix = ".mp3";
  if (name.size() < kSuffix.size()) return false;
  return std::equal(
      kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(),
      [](char suffix, char c) { return suffix == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

// The attribute word of an entry, or 0 for one that is neither a folder nor
// a regular file (after following links).
quint32 AttributesOf(const std::string& path, const struct stat& status, std::string_view name) {
  quint32 attributes = 0;
  if (S_ISDIR(status.st_mode)) {
    attributes = faDirectory;
  } else if (S_ISREG(status.st_mode)) {
    attributes = faArchive;
  } else {
    return 0;
  }
  if (::access(path.c_str(), W_OK) != 0) attributes |= faReadOnly;
  if (name.starts_with('.')) attributes |= faHidden;
  return attributes;
}

QDateTime ModificationTime(const struct stat& status) {
  return QDateTime::fromMSecsSinceEpoch(qint64{status.st_mtim.tv_sec} * 1000 +
                                        status.st_mtim.tv_nsec / 1000000);
}

}  // namespace

QDateTime LastWriteTime(const QByteArray& nativePath) {
  struct stat status {};
  if (::stat(nativePath.constData(), &status) != 0) return {};
  return ModificationTime(status);
}

std::vector<FolderEntry> ListMp3Entries(const QString& folder) {
  std::vector<FolderEntry> entries;
  if (folder.isEmpty()) return entries;
  // Listed as bytes: a name that is not valid text is an entry like any other.
  std::error_code error;
  std::filesystem::directory_iterator iterator(QFile::encodeName(folder).toStdString(), error);
  for (; !error && iterator != std::filesystem::directory_iterator(); iterator.increment(error)) {
    const std::string path = iterator->path().native();
    const std::string name = iterator->path().filename().native();
    struct stat status {};
    if (!HasMp3Suffix(name) || ::stat(path.c_str(), &status) != 0) continue;
    const quint32 attributes = AttributesOf(path, status, name);
    if (attributes == 0) continue;
    const QByteArray nativeName(name.data(), static_cast<qsizetype>(name.size()));
    entries.push_back(
        {QFile::decodeName(nativeName), nativeName, attributes, ModificationTime(status)});
  }
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    return a.name != b.name ? a.name < b.name : a.nativeName < b.nativeName;
  });
  return entries;
}

}  // namespace tagvale
