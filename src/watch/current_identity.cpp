/*
 * Looks a path up once and gives the file's size and its modification and change times in
 * nanoseconds since the epoch, on Unix its device and inode too.
 */
#include "watch/current_identity.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#endif

namespace tagvale {

std::optional<FileIdentity> CurrentIdentity(const QByteArray& nativePath) {
  FileIdentity identity;
#ifdef Q_OS_UNIX
  struct stat status {};
  // Symbolic links are followed: the target is identified, and a dangling link gives nothing.
  if (::stat(nativePath.constData(), &status) != 0) return std::nullopt;
  constexpr std::int64_t kNs = 1000000000;
  identity.device = static_cast<std::uint64_t>(status.st_dev);
  identity.inode = static_cast<std::uint64_t>(status.st_ino);
  identity.size = static_cast<std::int64_t>(status.st_size);
  identity.modifiedNs = status.st_mtim.tv_sec * kNs + status.st_mtim.tv_nsec;
  identity.changedNs = status.st_ctim.tv_sec * kNs + status.st_ctim.tv_nsec;
#else
  const QFileInfo info(QFile::decodeName(nativePath));
  if (!info.exists()) return std::nullopt;
  identity.size = info.size();
  // Qt gives milliseconds, so 1500 becomes 1500000000 and finer differences are lost.
  identity.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
  identity.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
  return identity;
}

}  // namespace tagvale
