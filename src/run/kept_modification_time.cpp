/*
 * Reads a file's modification time on construction and writes it back on Restore, if it has
 * changed by then.
 */
#include "run/kept_modification_time.h"

namespace tagvale {

KeptModificationTime::KeptModificationTime(const QByteArray& nativePath)
    : path_(nativePath.toStdString()) {
  // With an error code a failed read does not throw: time_ stays empty and Restore does nothing.
  std::error_code error;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path_, error);
  if (!error) time_ = time;
}

void KeptModificationTime::Restore() const {
  if (time_) SetModificationTimeIfDifferent(path_, *time_);
}

void SetModificationTimeIfDifferent(const std::filesystem::path& path,
                                    std::filesystem::file_time_type time) {
  std::error_code error;
  // After a failed read the write below is still tried, and its overload throws.
  if (std::filesystem::last_write_time(path, error) == time && !error) return;
  std::filesystem::last_write_time(path, time);
}

}  // namespace tagvale
