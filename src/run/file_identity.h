// What a status look tells of a file without opening it: which file it is
// and the marks any change to it leaves.
#pragma once

#include <cstdint>
#include <limits>

namespace tagvale {

struct FileIdentity {
  // The change time of a file system that keeps none worth the name (FAT,
  // exFAT, any whose status does not give one): such a file always looks changed.
  static constexpr std::int64_t kNoChangeTime = std::numeric_limits<std::int64_t>::min();

  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;  // since the epoch
  // Any write, rename into place, chmod or tag edit moves it, and no program
  // can set it back.
  std::int64_t changedNs = kNoChangeTime;

  bool HasChangeTime() const { return changedNs != kNoChangeTime; }
  bool operator==(const FileIdentity&) const = default;
};

}  // namespace tagvale
