// A lock file that the system holds for the process: it is released when the
// holder unlocks, ends or is killed at any moment, so a holder that died never
// blocks the next one, whatever it left in the file. The file is there while
// the lock is held and removed when it is released; one left by a killed
// holder is taken over. A lock file of Qt's QLockFile (which locks its file
// the same way) held elsewhere counts as held.
#pragma once

#include <QString>
#include <utility>

namespace tagvale {

class FileLock {
 public:
  explicit FileLock(QString path) : path_(std::move(path)) {}
  ~FileLock() { Unlock(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock without waiting. False while another holder has it (in
  // this process too) or when the file cannot be made.
  bool TryLock();
  void Unlock();
  bool IsLocked() const { return fd_ >= 0; }
  // Whether the last TryLock failed because another holder had the lock (not
  // because the file could not be made).
  bool HeldElsewhere() const { return heldElsewhere_; }
  const QString& FileName() const { return path_; }

 private:
  QString path_;
  int fd_ = -1;
  bool heldElsewhere_ = false;
};

}  // namespace tagvale
