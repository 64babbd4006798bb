// The folder watch of Linux: inotify. A folder that does not exist yet is
// waited for on its nearest existing parent, and looked for again now and
// then for the folders that appear without an event (a disk mounted on a
// folder that was there).
#include <QtGlobal>

#ifdef Q_OS_LINUX

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cerrno>
#include <cstring>

#include "watch/folder_watch.h"

namespace tagvale {

namespace {

// Files closed after writing or moved in; folders created or moved in (a
// missing folder appearing); the watched folder itself going away.
constexpr std::uint32_t kWatchMask =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t kGoneMask = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;
constexpr int kMissingRecheckMs = 60000;

struct NetworkFileSystem {
  unsigned long magic;
  const char* name;
};

// File systems whose files other computers may write: the kernel sees
// only the writes made through this one.
constexpr NetworkFileSystem kNetworkFileSystems[] = {
    {0x6969, "NFS"},      {0xFF534D42, "CIFS"}, {0xFE534D42, "SMB2"},   {0x517B, "SMB"},
    {0x65735546, "FUSE"}, {0x01021997, "9P"},   {0x00C36400, "Ceph"},   {0x5346414F, "AFS"},
    {0x73757245, "Coda"}, {0x47504653, "GPFS"}, {0x0BD00BD0, "Lustre"},
};

QString NetworkFileSystemOf(const QByteArray& nativePath) {
  struct statfs status {};
  if (::statfs(nativePath.constData(), &status) != 0) return {};
  for (const NetworkFileSystem& system : kNetworkFileSystems) {
    if (static_cast<unsigned long>(status.f_type) == system.magic) {
      return QString::fromLatin1(system.name);
    }
  }
  return {};
}

QString WatchFailure(int error) {
  if (error == ENOSPC) {
    return QStringLiteral(
        "the system's limit of watched folders is reached (fs.inotify.max_user_watches)");
  }
  return QString::fromLocal8Bit(std::strerror(error));
}

class InotifyFolderWatch final : public FolderWatch {
 public:
  InotifyFolderWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    initError_ = fd_ < 0 ? errno : 0;
    if (fd_ >= 0) {
      notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
      connect(notifier_.get(), &QSocketNotifier::activated, this, &InotifyFolderWatch::Drain);
    }
    recheck_.setInterval(kMissingRecheckMs);
    connect(&recheck_, &QTimer::timeout, this, &InotifyFolderWatch::Resolve);
  }

  ~InotifyFolderWatch() override {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
  }

  void SetFolders(const QStringList& folders) override {
    folders_ = folders;
    folders_.removeDuplicates();
    Resolve();
  }

  void Drain() override {
    if (fd_ < 0) return;
    alignas(inotify_event) std::array<char, std::size_t{64} * 1024> buffer{};
    bool resolve = false;
    for (;;) {
      const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
      if (got <= 0) break;  // all read (EAGAIN)
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        Handle(*event, resolve);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (resolve) Resolve();
  }

 private:
  // What one watch stands for: collection folders, the parent of a missing one, or both.
  struct Watched {
    QStringList folders;
    bool parent = false;
  };

  void Handle(const inotify_event& event, bool& resolve) {
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
      emit EventsLost();
      return;
    }
    const auto found = watches_.constFind(event.wd);
    if (found == watches_.cend()) return;  // a watch given up before
    if ((event.mask & kGoneMask) != 0) {
      resolve = true;
      return;
    }
    if ((event.mask & IN_ISDIR) != 0) {
      if (found->parent && (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) resolve = true;
      return;
    }
    if ((event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) == 0 || event.len == 0) return;
    const QByteArray name(event.name);           // the kernel pads it with NULs
    const QStringList folders = found->folders;  // a receiver may change the watches
    for (const QString& folder : folders) emit FileLanded(folder, name);
  }

  // Watches each folder, or its nearest existing parent while it is missing,
  // and gives up the watches no longer needed.
  void Resolve() {
    QHash<int, Watched> next;
    QSet<QString> missing;
    for (const QString& folder : std::as_const(folders_)) {
      if (fd_ < 0) {
        NameOnce(folder, QString::fromLocal8Bit(std::strerror(initError_)));
        continue;
      }
      AddWatch(folder, next, missing);
    }
    for (auto it = watches_.cbegin(); it != watches_.cend(); ++it) {
      if (!next.contains(it.key())) inotify_rm_watch(fd_, it.key());
    }
    const QSet<QString> wasMissing = missing_;
    watches_ = std::move(next);
    missing_ = std::move(missing);
    if (missing_.isEmpty()) {
      recheck_.stop();
    } else if (!recheck_.isActive()) {
      recheck_.start();
    }
    for (const QString& folder : wasMissing) {
      if (!missing_.contains(folder) && folders_.contains(folder)) emit FolderAppeared(folder);
    }
  }

  // Adds the watch on the folder to `next`, or on its nearest existing parent
  // (then the folder is `missing`).
  void AddWatch(const QString& folder, QHash<int, Watched>& next, QSet<QString>& missing) {
    QString path = QDir::cleanPath(folder);
    for (bool itself = true;; itself = false) {
      const QByteArray nativePath = QFile::encodeName(path);
      const int wd = inotify_add_watch(fd_, nativePath.constData(), kWatchMask);
      const int error = errno;
      if (wd >= 0) {
        if (itself) {
          next[wd].folders.append(folder);
          const QString network = NetworkFileSystemOf(nativePath);
          if (!network.isEmpty()) {
            NameOnce(folder, QStringLiteral("it is on a network file system (%1), which may "
                                            "give no events for files written from other "
                                            "computers")
                                 .arg(network));
          }
        } else {
          next[wd].parent = true;
          missing.insert(folder);
        }
        return;
      }
      const QString parent = QFileInfo(path).path();
      if ((error != ENOENT && error != ENOTDIR) || parent == path) {
        NameOnce(folder, WatchFailure(error));
        return;
      }
      path = parent;
    }
  }

  void NameOnce(const QString& folder, const QString& reason) {
    if (named_.contains(folder)) return;
    named_.insert(folder);
    emit FolderNotWatched(folder, reason);
  }

  int fd_;
  int initError_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer recheck_;
  QStringList folders_;
  QHash<int, Watched> watches_;
  QSet<QString> missing_;
  QSet<QString> named_;
};

}  // namespace

std::unique_ptr<FolderWatch> MakeFolderWatch() {
  return std::make_unique<InotifyFolderWatch>();
}

}  // namespace tagvale

#endif
