// Puts a file's modification time back after its tag was written, so that
// the title's date prefix stays the file's own date on every later run.
#pragma once

#include <QByteArray>
#include <filesystem>
#include <optional>

namespace tagvale {

// Sets the modification time of `path` to `time` unless it is that already
// (a file left as it was keeps its change time too); throws
// std::filesystem::filesystem_error when the time cannot be set.
void SetModificationTimeIfDifferent(const std::filesystem::path& path,
                                    std::filesystem::file_time_type time);

class KeptModificationTime {
 public:
  // Remembers the time of `nativePath` (the path's bytes) now (nothing when
  // it cannot be read).
  explicit KeptModificationTime(const QByteArray& nativePath);
  // Sets the remembered time again when the file's time differs from it;
  // throws std::filesystem::filesystem_error when the file is there but its
  // time cannot be set.
  void Restore() const;

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::file_time_type> time_;
};

}  // namespace tagvale
