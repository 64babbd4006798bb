// The per-user single-instance lock "Tagvale" of the tray program: a lock
// file in the user's runtime folder, held for the program's life.
#pragma once

#include <QString>

#include "base/file_lock.h"

namespace tagvale {

class SingleInstance {
 public:
  enum class Outcome { Acquired, HeldElsewhere, Failed };

  // The lock "Tagvale.lock" in `folder`.
  explicit SingleInstance(const QString& folder);

  // Takes the lock unless a running process holds it. Whatever a holder that
  // died left in the file (even an empty file, when it was killed between
  // making the file and writing to it) never keeps the program from starting.
  Outcome TryAcquire();
  QString FilePath() const { return lock_.FileName(); }

 private:
  FileLock lock_;
};

// The user's runtime folder (XDG_RUNTIME_DIR, or Qt's per-user fallback).
QString SingleInstanceFolder();

}  // namespace tagvale
