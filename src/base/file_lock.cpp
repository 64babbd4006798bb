#include "base/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>

namespace tagvale {

namespace {

// Whether `fd` is still the file at `path`: a holder that unlocked removed the
// file after this process opened it, and another may have made a new one.
bool IsFileAt(int fd, const QByteArray& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The holder's process number, for a person looking at the file. It only
// informs (the lock is the system's), so a failed write is harmless.
void WriteHolder(int fd) {
  const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
  if (::ftruncate(fd, 0) != 0) return;
  [[maybe_unused]] const ssize_t written = ::write(fd, pid.constData(), pid.size());
}

}  // namespace

bool FileLock::TryLock() {
  heldElsewhere_ = false;
  if (IsLocked()) return false;
  const QByteArray path = QFile::encodeName(path_);
  // Each new attempt follows a holder that unlocked in between; a few cover
  // any real contention.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      heldElsewhere_ = errno == EWOULDBLOCK;
      ::close(fd);
      return false;
    }
    if (IsFileAt(fd, path)) {
      fd_ = fd;
      WriteHolder(fd);
      return true;
    }
    ::close(fd);
  }
  return false;
}

void FileLock::Unlock() {
  if (!IsLocked()) return;
  // Removed while still held: whoever opened it meanwhile finds it gone and
  // makes a new one.
  ::unlink(QFile::encodeName(path_).constData());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace tagvale
