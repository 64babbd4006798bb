/*
 * Reduces a lock attempt to three outcomes.
 */
#include "base/single_instance.h"

#include <QStandardPaths>

namespace tagvale {

SingleInstance::SingleInstance(const QString& folder)
    : lock_(folder + QStringLiteral("/Tagvale.lock")) {}

SingleInstance::Outcome SingleInstance::TryAcquire() {
  if (lock_.TryLock()) return Outcome::Acquired;
  // TryLock clears this flag first, so a repeated call while this object holds the lock gives
  // Failed.
  return lock_.HeldElsewhere() ? Outcome::HeldElsewhere : Outcome::Failed;
}

QString SingleInstanceFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace tagvale
