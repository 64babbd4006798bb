#include "run/orphaned_temporary.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tagvale {

namespace {

constexpr std::string_view kPrefix = ".tagvale-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kHexDigits = 16;

bool IsLowerHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

std::int64_t Nanoseconds(const struct timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

class Descriptor {
 public:
  explicit Descriptor(int handle) : handle_(handle) {}
  ~Descriptor() {
    if (handle_ >= 0) ::close(handle_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return handle_; }

 private:
  int handle_;
};

}  // namespace

bool IsOwnTemporaryName(std::string_view name) {
  if (name.size() != kPrefix.size() + kHexDigits + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return false;
  }
  const std::string_view digits = name.substr(kPrefix.size(), kHexDigits);
  return std::all_of(digits.begin(), digits.end(), IsLowerHexDigit);
}

bool RemoveIfOrphanedTemporary(int folderHandle, const char* name, std::int64_t beforeNs) {
  if (!IsOwnTemporaryName(name)) return false;
  // Not a link, and nothing that could hang the open.
  const Descriptor file(
      ::openat(folderHandle, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat status {};
  if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      Nanoseconds(status.st_mtim) >= beforeNs || Nanoseconds(status.st_ctim) >= beforeNs) {
    return false;
  }
  // The maker locks its new file from its creation on; while this lock is
  // held here the maker cannot take it again.
  if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return false;
  // The name must still be the file looked at.
  struct stat named {};
  if (::fstatat(folderHandle, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      named.st_dev != status.st_dev || named.st_ino != status.st_ino) {
    return false;
  }
  return ::unlinkat(folderHandle, name, 0) == 0;
}

}  // namespace tagvale
