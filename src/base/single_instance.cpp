#include "base/single_instance.h"

#include <QStandardPaths>

namespace tagvale {

SingleInstance::SingleInstance(const QString& folder)
    : path_(folder + QStringLiteral("/Tagvale.lock")), lock_(path_) {
  // Only a dead holder makes the lock stale, never its age: the tray program
  // holds it for days.
  lock_.setStaleLockTime(0);
}

SingleInstance::Outcome SingleInstance::TryAcquire() {
  if (lock_.tryLock(0)) return Outcome::Acquired;
  return lock_.error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere : Outcome::Failed;
}

QString SingleInstanceFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace tagvale
