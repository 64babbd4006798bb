// What tells one state of a file from another: where it lives, its size and
// its times to the nanosecond. Any write or rename into place changes the
// change time, which no program can set back.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace tagvale {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;

  bool operator==(const FileIdentity&) const = default;

  // The file at `nativePath` now; nothing when it cannot be looked at.
  static std::optional<FileIdentity> Of(const QByteArray& nativePath);
};

}  // namespace tagvale
