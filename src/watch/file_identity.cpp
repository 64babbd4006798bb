/*
 * Fills the values that operator== compares from one look at the path, through stat on Unix and
 * QFileInfo elsewhere.
 */
#include "watch/file_identity.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#endif

namespace tagvale {

std::optional<FileIdentity> FileIdentity::Of(const QByteArray& nativePath) {
#ifdef Q_OS_UNIX
  struct stat status {};
  if (::stat(nativePath.constData(), &status) != 0) return std::nullopt;
  constexpr std::int64_t kNs = 1000000000;
  // Filled by position, so the order must stay that of the struct's fields. A time of 2 s and 5 ns
  // becomes 2000000005.
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino),
                      static_cast<std::int64_t>(status.st_size),
                      status.st_mtim.tv_sec * kNs + status.st_mtim.tv_nsec,
                      status.st_ctim.tv_sec * kNs + status.st_ctim.tv_nsec};
#else
  const QFileInfo info(QFile::decodeName(nativePath));
  if (!info.exists()) return std::nullopt;
  const std::int64_t modified = info.lastModified().toMSecsSinceEpoch() * 1000000;
  // Device and inode stay 0 here, so only size and times tell two states apart.
  return FileIdentity{0, 0, info.size(), modified,
                      info.metadataChangeTime().toMSecsSinceEpoch() * 1000000};
#endif
}

}  // namespace tagvale
