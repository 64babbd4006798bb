#include "id3/id3_file_replacement.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <utility>
#include <vector>

namespace tagvale::id3 {

namespace {

// Audio is copied in blocks this large: few system calls, bounded memory.
constexpr std::int64_t kCopyBlockSize = 1 << 20;

std::atomic<ReplaceFileFunction> replaceFile{ReplaceFile};

// Only a link's target is looked up: resolving every folder of the path
// costs a failing call per level.
std::string RealName(const std::string& path) {
  return std::filesystem::is_symlink(path) ? std::filesystem::canonical(path).string() : path;
}

// Everything of `source` after its first `skipped` bytes, appended to
// `target` in one sequential pass.
void CopyRestOfFile(ID3File& source, std::uint32_t skipped, ID3File& target) {
  std::int64_t remaining = source.Size() - static_cast<std::int64_t>(skipped);
  if (remaining <= 0) return;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min(remaining, kCopyBlockSize)));
  source.Seek(skipped);
  while (remaining > 0) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min(remaining, static_cast<std::int64_t>(block.size())));
    source.ReadExact(block.data(), wanted);
    target.Write(block.data(), wanted);
    remaining -= static_cast<std::int64_t>(wanted);
  }
}

// The new file of a claimed original, created exclusively beside its real
// name.
ID3File ClaimAndCreateBeside(ID3File& original, const std::string& realName) {
  original.ClaimForSave();
  return ID3File::CreateUniqueBeside(realName);
}

}  // namespace

ID3FileReplacement::ID3FileReplacement(ID3File original, std::uint32_t oldAreaSize,
                                       std::span<const std::uint8_t> newArea)
    : original_(std::move(original)),
      originalIdentity_(original_.FileIdentity()),
      realName_(RealName(original_.Path())),
      newFile_(ClaimAndCreateBeside(original_, realName_)) {
  try {
    newFile_.Write(newArea.data(), newArea.size());
    CopyRestOfFile(original_, oldAreaSize, newFile_);
    size_ = newFile_.Position();
  } catch (...) {
    RemoveFileQuietly(newFile_.Path());
    throw;
  }
}

ID3FileReplacement::~ID3FileReplacement() {
  if (pending_) RemoveFileQuietly(newFile_.Path());
}

ID3FileReplacement::ID3FileReplacement(ID3FileReplacement&& other) noexcept
    : original_(std::move(other.original_)),
      originalIdentity_(other.originalIdentity_),
      realName_(std::move(other.realName_)),
      newFile_(std::move(other.newFile_)),
      size_(other.size_),
      pending_(std::exchange(other.pending_, false)) {}

void ID3FileReplacement::PutInPlace() {
  // On failure the new file stays pending and goes with this replacement.
  newFile_.Close();
  CopyPermissions(realName_, newFile_.Path());
  // Whatever another program wrote into the original after this moment
  // would be lost with it.
  original_.CheckStillUnshared();
  replaceFile.load()(newFile_.Path(), realName_);
  pending_ = false;
}

void SetReplaceFileForTesting(ReplaceFileFunction replace) {
  replaceFile.store(replace ? replace : ReplaceFile);
}

}  // namespace tagvale::id3
