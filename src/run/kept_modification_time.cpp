#include "run/kept_modification_time.h"

namespace tagvale {

KeptModificationTime::KeptModificationTime(const QByteArray& nativePath)
    : path_(nativePath.toStdString()) {
  std::error_code error;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path_, error);
  if (!error) time_ = time;
}

void KeptModificationTime::Restore() const {
  if (!time_) return;
  // A file left as it was is not touched at all (its change time stays too).
  std::error_code error;
  if (std::filesystem::last_write_time(path_, error) == *time_ && !error) return;
  std::filesystem::last_write_time(path_, *time_);
}

}  // namespace tagvale
