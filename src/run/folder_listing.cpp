#include "run/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tagvale {

namespace {

bool HasMp3Suffix(std::string_view name) {
  constexpr std::string_view kSuffix = ".mp3";
  if (name.size() < kSuffix.size()) return false;
  return std::equal(
      kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(),
      [](char suffix, char c) { return suffix == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

qint64 ModificationMsecs(const struct stat& status) {
  return qint64{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1000000;
}

// Whether the user may write an entry, from its status alone: an access()
// call per file would double the system calls of a listing.
class WriteAccess {
 public:
  explicit WriteAccess(int folder) : user_(::getuid()), group_(::getgid()) {
    struct statvfs mount {};
    readOnlyMount_ = ::fstatvfs(folder, &mount) == 0 && (mount.f_flag & ST_RDONLY) != 0;
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
      groups_.resize(static_cast<std::size_t>(count));
      groups_.resize(static_cast<std::size_t>(std::max(0, ::getgroups(count, groups_.data()))));
    }
  }

  bool MayWrite(const struct stat& status) const {
    if (readOnlyMount_) return false;
    if (user_ == 0) return true;  // the superuser writes whatever the mode bits say
    if (status.st_uid == user_) return (status.st_mode & S_IWUSR) != 0;
    if (status.st_gid == group_ ||
        std::find(groups_.begin(), groups_.end(), status.st_gid) != groups_.end()) {
      return (status.st_mode & S_IWGRP) != 0;
    }
    return (status.st_mode & S_IWOTH) != 0;
  }

 private:
  uid_t user_;
  gid_t group_;
  std::vector<gid_t> groups_;
  bool readOnlyMount_ = false;
};

// The attribute word of an entry, or 0 for one that is neither a folder nor
// a regular file (after following links).
quint32 AttributesOf(const struct stat& status, std::string_view name, const WriteAccess& access) {
  quint32 attributes = 0;
  if (S_ISDIR(status.st_mode)) {
    attributes = faDirectory;
  } else if (S_ISREG(status.st_mode)) {
    attributes = faArchive;
  } else {
    return 0;
  }
  if (!access.MayWrite(status)) attributes |= faReadOnly;
  if (name.starts_with('.')) attributes |= faHidden;
  return attributes;
}

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

std::optional<qint64> LastWriteMsecs(const QByteArray& nativePath) {
  struct stat status {};
  if (::stat(nativePath.constData(), &status) != 0) return std::nullopt;
  return ModificationMsecs(status);
}

void ForEachMp3Entry(const QString& folder, const std::function<void(const FolderEntry&)>& visit) {
  if (folder.isEmpty()) return;
  // Listed as bytes: a name that is not valid text is an entry like any other.
  const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(QFile::encodeName(folder)));
  if (!directory) return;
  const int folderHandle = ::dirfd(directory.get());
  const WriteAccess access(folderHandle);
  while (const dirent* item = ::readdir(directory.get())) {
    const std::string_view name(item->d_name);
    struct stat status {};
    // Relative to the open folder: the kernel walks the folder's path once.
    if (!HasMp3Suffix(name) || ::fstatat(folderHandle, item->d_name, &status, 0) != 0) continue;
    const quint32 attributes = AttributesOf(status, name, access);
    if (attributes == 0) continue;
    visit({name, attributes, ModificationMsecs(status)});
  }
}

}  // namespace tagvale
