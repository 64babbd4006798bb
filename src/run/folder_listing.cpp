#include "run/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace tagvale {

namespace {

std::atomic<bool> changeTimesTrusted{true};

bool HasMp3Suffix(std::string_view name) {
  constexpr std::string_view kSuffix = ".mp3";
  if (name.size() < kSuffix.size()) return false;
  return std::equal(
      kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(),
      [](char suffix, char c) { return suffix == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

std::int64_t Nanoseconds(const struct statx_timestamp& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

qint64 Milliseconds(const struct statx_timestamp& time) {
  return qint64{time.tv_sec} * 1000 + time.tv_nsec / 1'000'000;
}

// How far a file system's change time can be trusted to show every change.
enum class ChangeTime {
  Kept,      // a local file system: every change moves it
  Network,   // kept by the server; a status look must ask it, not a cache
  Untrusted  // FAT, exFAT, a user-space file system, anything not known here
};

struct FileSystemKind {
  decltype(statfs::f_type) type;
  ChangeTime changeTime;
};

// File systems whose change time shows every change. On any other (FAT and
// exFAT keep none; a user-space file system gives what its program says) a
// file always looks changed, so a run reads it.
constexpr FileSystemKind kFileSystems[] = {
    {0xEF53, ChangeTime::Kept},                                                // ext2, ext3, ext4
    {0x58465342, ChangeTime::Kept},                                            // XFS
    {static_cast<decltype(statfs::f_type)>(0x9123683E), ChangeTime::Kept},     // Btrfs
    {0x01021994, ChangeTime::Kept},                                            // tmpfs
    {static_cast<decltype(statfs::f_type)>(0xF2F52010), ChangeTime::Kept},     // F2FS
    {0x2FC12FC1, ChangeTime::Kept},                                            // ZFS
    {static_cast<decltype(statfs::f_type)>(0xCA451A4E), ChangeTime::Kept},     // bcachefs
    {0x794C7630, ChangeTime::Kept},                                            // overlayfs
    {0x3153464A, ChangeTime::Kept},                                            // JFS
    {0x52654973, ChangeTime::Kept},                                            // ReiserFS
    {0x6969, ChangeTime::Network},                                             // NFS
    {static_cast<decltype(statfs::f_type)>(0xFF534D42), ChangeTime::Network},  // CIFS
    {static_cast<decltype(statfs::f_type)>(0xFE534D42), ChangeTime::Network},  // SMB2
};

ChangeTime ChangeTimeOf(const struct statfs& fileSystem) {
  for (const FileSystemKind& kind : kFileSystems) {
    if (kind.type == fileSystem.f_type) return kind.changeTime;
  }
  return ChangeTime::Untrusted;
}

// Whether the change times a listing sees are real, per device: the folder's
// own file system is asked once, another (a link's target, a mount inside the
// folder) when it first comes.
class ChangeTimes {
 public:
  ChangeTimes(int folder, QByteArray nativeFolder) : nativeFolder_(std::move(nativeFolder)) {
    struct statfs fileSystem {};
    struct stat status {};
    if (::fstatfs(folder, &fileSystem) != 0 || ::fstat(folder, &status) != 0) return;
    folderDevice_ = status.st_dev;
    folderKind_ = ChangeTimeOf(fileSystem);
  }

  // A network file system's status is asked of its server, never of a cache
  // that may be older than a change made on another machine.
  int StatusFlags() const {
    return folderKind_ == ChangeTime::Network ? AT_STATX_FORCE_SYNC : AT_STATX_SYNC_AS_STAT;
  }

  bool Trusted(std::uint64_t device, const char* name) {
    if (!changeTimesTrusted.load()) return false;
    if (device == folderDevice_) return folderKind_ != ChangeTime::Untrusted;
    const auto known = std::find_if(others_.begin(), others_.end(),
                                    [device](const auto& other) { return other.first == device; });
    if (known != others_.end()) return known->second;
    // Looked at without forcing its server: only a local one is trusted.
    struct statfs fileSystem {};
    const QByteArray path = nativeFolder_ + '/' + name;
    const bool trusted = ::statfs(path.constData(), &fileSystem) == 0 &&
                         ChangeTimeOf(fileSystem) == ChangeTime::Kept;
    others_.emplace_back(device, trusted);
    return trusted;
  }

 private:
  QByteArray nativeFolder_;
  std::uint64_t folderDevice_ = ~std::uint64_t{0};
  ChangeTime folderKind_ = ChangeTime::Untrusted;
  std::vector<std::pair<std::uint64_t, bool>> others_;
};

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

  bool MayWrite(const struct statx& status) const {
    if (readOnlyMount_) return false;
    if (user_ == 0) return true;  // the superuser writes whatever the mode bits say
    if (status.stx_uid == user_) return (status.stx_mode & S_IWUSR) != 0;
    if (status.stx_gid == group_ ||
        std::find(groups_.begin(), groups_.end(), status.stx_gid) != groups_.end()) {
      return (status.stx_mode & S_IWGRP) != 0;
    }
    return (status.stx_mode & S_IWOTH) != 0;
  }

 private:
  uid_t user_;
  gid_t group_;
  std::vector<gid_t> groups_;
  bool readOnlyMount_ = false;
};

// The attribute word of an entry, or 0 for one that is neither a folder nor
// a regular file (after following links).
quint32 AttributesOf(const struct statx& status, std::string_view name, const WriteAccess& access) {
  quint32 attributes = 0;
  if (S_ISDIR(status.stx_mode)) {
    attributes = faDirectory;
  } else if (S_ISREG(status.stx_mode)) {
    attributes = faArchive;
  } else {
    return 0;
  }
  if (!access.MayWrite(status)) attributes |= faReadOnly;
  if (name.starts_with('.')) attributes |= faHidden;
  return attributes;
}

FileIdentity IdentityOf(const struct statx& status, bool changeTimeTrusted) {
  FileIdentity identity;
  identity.device = makedev(status.stx_dev_major, status.stx_dev_minor);
  identity.inode = status.stx_ino;
  identity.size = static_cast<std::int64_t>(status.stx_size);
  identity.modifiedNs = Nanoseconds(status.stx_mtime);
  if (changeTimeTrusted && (status.stx_mask & STATX_CTIME) != 0) {
    identity.changedNs = Nanoseconds(status.stx_ctime);
  }
  return identity;
}

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

void SetChangeTimesTrustedForTesting(bool trusted) {
  changeTimesTrusted.store(trusted);
}

std::optional<qint64> LastWriteMsecs(const QByteArray& nativePath) {
  struct stat status {};
  if (::stat(nativePath.constData(), &status) != 0) return std::nullopt;
  return qint64{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1000000;
}

void ForEachMp3Entry(const QString& folder, const std::function<void(const FolderEntry&)>& visit,
                     const OtherEntryVisitor& visitOther) {
  if (folder.isEmpty()) return;
  // Listed as bytes: a name that is not valid text is an entry like any other.
  const QByteArray nativeFolder = QFile::encodeName(folder);
  const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(nativeFolder.constData()));
  if (!directory) return;
  const int folderHandle = ::dirfd(directory.get());
  const WriteAccess access(folderHandle);
  ChangeTimes changeTimes(folderHandle, nativeFolder);
  const int statusFlags = changeTimes.StatusFlags();
  while (const dirent* item = ::readdir(directory.get())) {
    const std::string_view name(item->d_name);
    if (!HasMp3Suffix(name)) {
      if (visitOther) visitOther(folderHandle, item->d_name);
      continue;
    }
    struct statx status {};
    // Relative to the open folder: the kernel walks the folder's path once.
    if (::statx(folderHandle, item->d_name, statusFlags, STATX_BASIC_STATS, &status) != 0) continue;
    const quint32 attributes = AttributesOf(status, name, access);
    if (attributes == 0) continue;
    const std::uint64_t device = makedev(status.stx_dev_major, status.stx_dev_minor);
    const FileIdentity identity = IdentityOf(status, changeTimes.Trusted(device, item->d_name));
    visit({name, attributes, Milliseconds(status.stx_mtime), identity});
  }
}

}  // namespace tagvale
