// The engine's one window on the operating system's files: open, read,
// write, size, flush to disk, exclusive creation and replacing a file in one
// step. File errors are the platform's own: std::system_error carrying the
// OS error code, with the file name in its message.
//
// System calls are what a run over thousands of files pays for, so the
// position is kept here (reads and writes go to an explicit offset, a seek
// costs nothing), the size is asked for once, and small reads are served
// from one small block read ahead: the header and a tag of a few kilobytes
// come from a single read, and a larger tag from one more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tagvale::id3 {

class ID3File {
 public:
  enum class Access {
    Read,       // others may read but not write
    ReadWrite,  // exclusive: while open, no other writer (or exclusive opener) gets in
  };

  ID3File(const std::string& path, Access access);
  ~ID3File();
  ID3File(ID3File&& other) noexcept;
  ID3File& operator=(ID3File&& other) noexcept;
  ID3File(const ID3File&) = delete;
  ID3File& operator=(const ID3File&) = delete;

  // A new file under a unique name in the folder of `besidePath`, created
  // exclusively (an existing file is never opened), open for reading and
  // writing. Path() tells its name.
  static ID3File CreateUniqueBeside(const std::string& besidePath);

  // Bytes read ahead by a small read; a read of at least this many goes
  // straight into the caller's buffer. One page: every byte read ahead is
  // copied by the kernel, and most tags a run reads are a few kilobytes.
  static constexpr std::size_t kReadAheadSize = std::size_t{4} * 1024;

  const std::string& Path() const { return path_; }
  // The size when first asked (again after a write or SetSize through this
  // handle).
  std::int64_t Size() const;
  // The last modification time, asked together with the size.
  std::filesystem::file_time_type ModificationTime() const;
  std::int64_t Position() const { return position_; }
  void Seek(std::int64_t offset);
  // Up to `count` bytes; fewer only at the end of the file.
  std::size_t Read(void* buffer, std::size_t count);
  // Exactly `count` bytes or std::system_error (a short read).
  void ReadExact(void* buffer, std::size_t count);
  void Write(const void* data, std::size_t count);
  void SetSize(std::int64_t size);
  // Data and size reach the disk before this returns.
  void FlushToDisk();
  void Close();

  // Which file is open, whatever name it was opened by.
  struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const Identity&) const = default;
  };
  Identity FileIdentity() const;

  // Before a save replaces or rewrites the file (open for reading and
  // writing): makes sure that no other program has it open, so that nothing
  // another program writes (a download still arriving) goes into a file
  // about to be replaced. On Linux this is a write lease, which the kernel
  // grants only when no other open file description of the file exists (a
  // player reading it counts too) and breaks when one is made; it is held
  // until the file is closed. Where no lease can be had (not the file's
  // owner, a file system without leases), the size and times of the file as
  // opened are compared instead. Raises ID3SaveRefused when the file is open
  // elsewhere or changed since it was opened.
  void ClaimForSave();
  // Raises ID3SaveRefused when, since ClaimForSave, another program opened
  // the file (the lease is being broken) or, without a lease, its size or
  // times changed. Called right before the new bytes are put in place.
  void CheckStillUnshared();

 private:
  friend void FlushAllToDisk(std::span<ID3File* const> files);

  // What tells that a file changed: its size, modification and change time.
  struct FileState {
    std::int64_t size = -1;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;   // nanoseconds
    bool operator==(const FileState&) const = default;
  };

  ID3File() = default;
  FileState CurrentState() const;
  // Reads at `offset` until `count` bytes or the end of the file.
  std::size_t ReadAt(std::int64_t offset, unsigned char* buffer, std::size_t count);
  void FillReadAhead();
  void DropReadAhead();
  // Keeps the size and modification time of `state` for Size() and ModificationTime().
  void TakeStatus(const FileState& state) const;

  std::string path_;
  std::intptr_t handle_ = -1;
  std::int64_t position_ = 0;
  mutable std::int64_t size_ = -1;  // -1: not asked yet
  bool leased_ = false;
  FileState opened_;  // when opened for reading and writing
  mutable std::filesystem::file_time_type modificationTime_;
  std::unique_ptr<unsigned char[]> readAhead_;
  std::int64_t readAheadStart_ = 0;
  std::size_t readAheadLength_ = 0;
};

// Data and size of every file in `files` reach the disk before this
// returns: one flush for all of them where the system can (Linux: one for
// each file system they are on), else a flush per file.
void FlushAllToDisk(std::span<ID3File* const> files);
// The identity of the file `path` names (a link is followed); nullopt when
// there is none.
std::optional<ID3File::Identity> IdentityOf(const std::string& path);
// Whether another program holds the file `path` open for writing: its writer
// has not finished with it. False where that cannot be known (no leases, not
// the file's owner, no such file).
bool OpenForWritingElsewhere(const std::string& path);

// Puts `from` in the place of `to` in one step: at every moment a file of
// the name `to` exists, the old one or the new one.
void ReplaceFile(const std::string& from, const std::string& to);
// Gives `to` the permission bits of `from`, and its owner and group as far
// as the system lets this process give them.
void CopyPermissions(const std::string& from, const std::string& to);
// Removes a file; a failure is ignored (used for clean-up only).
void RemoveFileQuietly(const std::string& path) noexcept;

// For tests only: false makes ClaimForSave act as where no lease can be had
// (a file system without leases); true restores the default.
void SetFileLeasesForTesting(bool available);
// For tests only: told of every change made through this unit, in order:
// a write (with its offset and length) or a size change before it is made, a
// flush to disk after it is done, a replacement (`path` is the name replaced,
// `movedFrom` the file put in its place) before it is made. nullptr stops the
// recording.
enum class FileChange { Write, SetSize, Flush, Replace };
struct FileChangeRecord {
  FileChange change;
  const std::string& path;
  std::int64_t offset = 0;
  std::size_t length = 0;
  const std::string* movedFrom = nullptr;
};
using FileChangeRecorder = void (*)(const FileChangeRecord& record);
void SetFileChangeRecorderForTesting(FileChangeRecorder recorder);

}  // namespace tagvale::id3
