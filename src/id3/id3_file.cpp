#include "id3/id3_file.h"

#ifdef _WIN32
#error \
    "ID3File has no Windows implementation yet: it needs CreateFileW with share modes, FlushFileBuffers and ReplaceFileW or MoveFileExW(MOVEFILE_REPLACE_EXISTING)."
#endif

#include <fcntl.h>
// sigaction and sigemptyset are POSIX: <csignal> does not declare them.
#include <signal.h>  // NOLINT(modernize-deprecated-headers)
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "id3/id3_error.h"

namespace tagvale::id3 {

namespace {

constexpr int kUniqueNameAttempts = 100;

std::atomic<bool> leasesAvailable{true};

constexpr const char* kOpenElsewhere = "The file is open in another program";
constexpr const char* kChangedMeanwhile = "The file changed while its tag was being saved";

#ifdef __linux__
// The kernel tells the holder of a lease that someone opens the file by a
// signal, by default SIGIO, which would end the process. The engine's own
// real-time signal is used instead and handled by doing nothing: the save
// asks for the lease's state before it puts its bytes in place.
int LeaseBreakSignal() {
  return SIGRTMIN + 4;
}

void IgnoreLeaseBreak(int) {}

void HandleLeaseBreaks() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    // A handler the program set itself stays.
    if (::sigaction(LeaseBreakSignal(), nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
      return;
    }
    struct sigaction action {};
    action.sa_handler = IgnoreLeaseBreak;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(LeaseBreakSignal(), &action, nullptr);
  });
}
#endif

std::atomic<FileChangeRecorder> fileChangeRecorder{nullptr};

void Record(const FileChangeRecord& record) {
  if (FileChangeRecorder recorder = fileChangeRecorder.load()) recorder(record);
}

[[noreturn]] void RaiseSystemError(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// -1 with errno set on failure. O_NONBLOCK keeps a FIFO from hanging the
// open; it changes nothing for regular files.
int OpenDescriptor(const std::string& path, int flags) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0600);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// A file opened only to read: its access time is left alone where the system
// lets the file's owner ask for that. A run over files that are already right
// then writes nothing at all, not even a new access time into each file's
// inode, and programs that go by the access time see no use of the file.
// Where the flag is refused (not the owner, or a file system without it) the
// file is opened as usual, and that open's error is the one reported.
int OpenDescriptorToRead(const std::string& path) {
#ifdef O_NOATIME
  const int descriptor = OpenDescriptor(path, O_RDONLY | O_NOATIME);
  if (descriptor >= 0) return descriptor;
#endif
  return OpenDescriptor(path, O_RDONLY);
}

// The advisory lock that stands for the sharing mode; it is not waited for.
void LockOrClose(int descriptor, int lockOperation, const std::string& path) {
  if (::flock(descriptor, lockOperation | LOCK_NB) != 0) {
    const int error = errno;
    ::close(descriptor);
    RaiseSystemError(error, path);
  }
}

std::string UniqueNameBeside(const std::string& besidePath, std::mt19937_64& random) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string name = ".tagvale-";
  std::uint64_t bits = random();
  for (int digit = 0; digit < 16; ++digit, bits >>= 4) name += kHexDigits[bits & 0xF];
  name += ".tmp";
  return (std::filesystem::path(besidePath).parent_path() / name).string();
}

}  // namespace

ID3File::ID3File(const std::string& path, Access access) : path_(path) {
  const bool write = access == Access::ReadWrite;
  const int descriptor = write ? OpenDescriptor(path, O_RDWR) : OpenDescriptorToRead(path);
  if (descriptor < 0) RaiseSystemError(errno, path);
  LockOrClose(descriptor, write ? LOCK_EX : LOCK_SH, path);
  handle_ = descriptor;
  if (write) {
    opened_ = CurrentState();
    TakeStatus(opened_);
  }
}

ID3File::~ID3File() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

ID3File::ID3File(ID3File&& other) noexcept
    : path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, -1)),
      position_(other.position_),
      size_(other.size_),
      leased_(std::exchange(other.leased_, false)),
      opened_(other.opened_),
      modificationTime_(other.modificationTime_),
      readAhead_(std::move(other.readAhead_)),
      readAheadStart_(other.readAheadStart_),
      readAheadLength_(std::exchange(other.readAheadLength_, 0)) {}

ID3File& ID3File::operator=(ID3File&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    path_ = std::move(other.path_);
    handle_ = std::exchange(other.handle_, -1);
    position_ = other.position_;
    size_ = other.size_;
    leased_ = std::exchange(other.leased_, false);
    opened_ = other.opened_;
    modificationTime_ = other.modificationTime_;
    readAhead_ = std::move(other.readAhead_);
    readAheadStart_ = other.readAheadStart_;
    readAheadLength_ = std::exchange(other.readAheadLength_, 0);
  }
  return *this;
}

ID3File ID3File::CreateUniqueBeside(const std::string& besidePath) {
  std::mt19937_64 random(std::random_device{}());
  ID3File file;
  for (int attempt = 1;; ++attempt) {
    file.path_ = UniqueNameBeside(besidePath, random);
    const int descriptor = OpenDescriptor(file.path_, O_RDWR | O_CREAT | O_EXCL);
    if (descriptor >= 0) {
      file.handle_ = descriptor;
      break;
    }
    if (errno != EEXIST || attempt == kUniqueNameAttempts) RaiseSystemError(errno, file.path_);
  }
  if (::flock(static_cast<int>(file.handle_), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    RemoveFileQuietly(file.path_);
    RaiseSystemError(error, file.path_);
  }
  return file;
}

void ID3File::TakeStatus(const FileState& state) const {
  size_ = state.size;
  modificationTime_ = std::chrono::file_clock::from_sys(
      std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::nanoseconds(state.modified)));
}

std::int64_t ID3File::Size() const {
  if (size_ < 0) TakeStatus(CurrentState());
  return size_;
}

std::filesystem::file_time_type ID3File::ModificationTime() const {
  if (size_ < 0) TakeStatus(CurrentState());
  return modificationTime_;
}

void ID3File::Seek(std::int64_t offset) {
  if (offset < 0) RaiseSystemError(EINVAL, path_);
  position_ = offset;
}

std::size_t ID3File::ReadAt(std::int64_t offset, unsigned char* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(static_cast<int>(handle_), buffer + done, count - done,
                                static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseSystemError(errno, path_);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void ID3File::FillReadAhead() {
  if (!readAhead_) readAhead_ = std::make_unique_for_overwrite<unsigned char[]>(kReadAheadSize);
  // Up to the known end, so that a read near the end needs no second call
  // to learn that nothing follows.
  std::size_t wanted = kReadAheadSize;
  if (size_ >= 0) {
    wanted = static_cast<std::size_t>(
        std::clamp<std::int64_t>(size_ - position_, 0, static_cast<std::int64_t>(wanted)));
  }
  readAheadStart_ = position_;
  readAheadLength_ = ReadAt(position_, readAhead_.get(), wanted);
}

void ID3File::DropReadAhead() {
  readAheadLength_ = 0;
}

std::size_t ID3File::Read(void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const std::int64_t aheadEnd = readAheadStart_ + static_cast<std::int64_t>(readAheadLength_);
    if (position_ >= readAheadStart_ && position_ < aheadEnd) {
      const std::size_t offset = static_cast<std::size_t>(position_ - readAheadStart_);
      const std::size_t step = std::min(count - done, readAheadLength_ - offset);
      std::memcpy(bytes + done, readAhead_.get() + offset, step);
      done += step;
      position_ += static_cast<std::int64_t>(step);
      continue;
    }
    if (count - done >= kReadAheadSize) {
      const std::size_t got = ReadAt(position_, bytes + done, count - done);
      done += got;
      position_ += static_cast<std::int64_t>(got);
      break;
    }
    FillReadAhead();
    if (readAheadLength_ == 0) break;
  }
  return done;
}

void ID3File::ReadExact(void* buffer, std::size_t count) {
  const std::size_t got = Read(buffer, count);
  if (got != count) {
    throw std::system_error(std::make_error_code(std::io_errc::stream),
                            path_ + ": file ended after " + std::to_string(got) + " of " +
                                std::to_string(count) + " bytes");
  }
}

void ID3File::Write(const void* data, std::size_t count) {
  Record({FileChange::Write, path_, position_, count});
  DropReadAhead();
  size_ = -1;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::pwrite(static_cast<int>(handle_), bytes + done, count - done,
                                 static_cast<off_t>(position_));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) RaiseSystemError(errno, path_);
    if (put == 0) RaiseSystemError(EIO, path_);
    done += static_cast<std::size_t>(put);
    position_ += put;
  }
}

void ID3File::SetSize(std::int64_t size) {
  Record({FileChange::SetSize, path_, size});
  DropReadAhead();
  size_ = -1;
  if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) != 0) {
    RaiseSystemError(errno, path_);
  }
}

void ID3File::FlushToDisk() {
  if (::fsync(static_cast<int>(handle_)) != 0) RaiseSystemError(errno, path_);
  Record({FileChange::Flush, path_});
}

ID3File::Identity ID3File::FileIdentity() const {
  struct stat status {};
  if (::fstat(static_cast<int>(handle_), &status) != 0) RaiseSystemError(errno, path_);
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

void ID3File::Close() {
  if (handle_ < 0) return;
  // The descriptor is gone whatever close() answers; an error here can mean
  // that written data did not arrive, so it is reported.
  if (::close(static_cast<int>(std::exchange(handle_, -1))) != 0 && errno != EINTR) {
    RaiseSystemError(errno, path_);
  }
}

ID3File::FileState ID3File::CurrentState() const {
  struct stat status {};
  if (::fstat(static_cast<int>(handle_), &status) != 0) RaiseSystemError(errno, path_);
  constexpr std::int64_t kNanoseconds = 1000000000;
  return {status.st_size, status.st_mtim.tv_sec * kNanoseconds + status.st_mtim.tv_nsec,
          status.st_ctim.tv_sec * kNanoseconds + status.st_ctim.tv_nsec};
}

void ID3File::ClaimForSave() {
#ifdef __linux__
  const int descriptor = static_cast<int>(handle_);
  HandleLeaseBreaks();
  if (leasesAvailable.load()) {
    if (::fcntl(descriptor, F_SETSIG, LeaseBreakSignal()) == 0 &&
        ::fcntl(descriptor, F_SETLEASE, F_WRLCK) == 0) {
      leased_ = true;
      return;
    }
    if (errno == EAGAIN) RaiseSaveRefused(kOpenElsewhere);
  }
#endif
  CheckStillUnshared();
}

void ID3File::CheckStillUnshared() {
#ifdef __linux__
  if (leased_) {
    // Someone opening the file breaks the lease: it then reads as a read
    // lease or none, and the opener waits until this handle is closed.
    if (::fcntl(static_cast<int>(handle_), F_GETLEASE) != F_WRLCK) {
      RaiseSaveRefused(kOpenElsewhere);
    }
    return;
  }
#endif
  if (CurrentState() != opened_) RaiseSaveRefused(kChangedMeanwhile);
}

void FlushAllToDisk(std::span<ID3File* const> files) {
#ifdef __linux__
  // syncfs writes out every file of a file system with one journal commit
  // and one cache flush of the device, where a flush per file pays both per
  // file. It reports the write-back errors of the file system since the
  // descriptor was opened (Linux 5.8 and later), and these descriptors were
  // opened before their files were written.
  std::vector<std::uint64_t> flushedDevices;
  for (ID3File* file : files) {
    const std::uint64_t device = file->FileIdentity().device;
    if (std::find(flushedDevices.begin(), flushedDevices.end(), device) != flushedDevices.end()) {
      continue;
    }
    if (::syncfs(static_cast<int>(file->handle_)) != 0) RaiseSystemError(errno, file->Path());
    flushedDevices.push_back(device);
  }
  for (ID3File* file : files) Record({FileChange::Flush, file->Path()});
#else
  for (ID3File* file : files) file->FlushToDisk();
#endif
}

bool OpenForWritingElsewhere(const std::string& path) {
#ifdef __linux__
  // The kernel grants a read lease only while nobody has the file open for writing.
  const int descriptor = OpenDescriptorToRead(path);
  if (descriptor < 0) return false;
  HandleLeaseBreaks();
  bool writing = false;
  if (::fcntl(descriptor, F_SETSIG, LeaseBreakSignal()) == 0) {
    if (::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0) {
      ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
    } else {
      writing = errno == EAGAIN;
    }
  }
  ::close(descriptor);
  return writing;
#else
  (void)path;
  return false;
#endif
}

std::optional<ID3File::Identity> IdentityOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return ID3File::Identity{static_cast<std::uint64_t>(status.st_dev),
                           static_cast<std::uint64_t>(status.st_ino)};
}

void ReplaceFile(const std::string& from, const std::string& to) {
  Record({FileChange::Replace, to, 0, 0, &from});
  if (std::rename(from.c_str(), to.c_str()) != 0) RaiseSystemError(errno, from + " -> " + to);
}

void CopyPermissions(const std::string& from, const std::string& to) {
  struct stat status {};
  if (::stat(from.c_str(), &status) != 0) RaiseSystemError(errno, from);
  // Owner and group are kept where this process may set them (always when it
  // is privileged); a refusal is no error. The owner goes first, since
  // changing it may clear set-user-ID bits that the mode then restores.
  [[maybe_unused]] const int ignored = ::chown(to.c_str(), status.st_uid, status.st_gid);
  if (::chmod(to.c_str(), status.st_mode & 07777) != 0) RaiseSystemError(errno, to);
}

void RemoveFileQuietly(const std::string& path) noexcept {
  ::unlink(path.c_str());
}

void SetFileLeasesForTesting(bool available) {
  leasesAvailable.store(available);
}

void SetFileChangeRecorderForTesting(FileChangeRecorder recorder) {
  fileChangeRecorder.store(recorder);
}

}  // namespace tagvale::id3
