// The engine's one window on the operating system's files: open, read,
// write, size, flush to disk, exclusive creation and replacing a file in one
// step. File errors are the platform's own: std::system_error carrying the
// OS error code, with the file name in its message.
#pragma once

#include <cstddef>
#include <cstdint>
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

  const std::string& Path() const { return path_; }
  std::int64_t Size() const;
  std::int64_t Position() const;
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

 private:
  ID3File() = default;

  std::string path_;
  std::intptr_t handle_ = -1;
};

// Puts `from` in the place of `to` in one step: at every moment a file of
// the name `to` exists, the old one or the new one.
void ReplaceFile(const std::string& from, const std::string& to);
// Gives `to` the permission bits of `from`, and its owner and group as far
// as the system lets this process give them.
void CopyPermissions(const std::string& from, const std::string& to);
// Removes a file; a failure is ignored (used for clean-up only).
void RemoveFileQuietly(const std::string& path) noexcept;

}  // namespace tagvale::id3
