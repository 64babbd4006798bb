// The per-user single-instance lock "Tagvale" of the tray program: a lock
// file in the user's runtime folder, held for the program's life.
#pragma once

#include <QLockFile>
#include <QString>

namespace tagvale {

class SingleInstance {
 public:
  enum class Outcome { Acquired, HeldElsewhere, Failed };

  // The lock "Tagvale.lock" in `folder`.
  explicit SingleInstance(const QString& folder);

  // Takes the lock unless a running process holds it. A lock left by a
  // process that died is taken over.
  Outcome TryAcquire();
  QString FilePath() const { return path_; }

 private:
  QString path_;
  QLockFile lock_;
};

// The user's runtime folder (XDG_RUNTIME_DIR, or Qt's per-user fallback).
QString SingleInstanceFolder();

}  // namespace tagvale
