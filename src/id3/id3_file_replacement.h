// A file whose tag grew, rewritten under a new name beside it: the new tag,
// then every byte after the old tag area. The original stays open, with the
// claim that no other program has it open, until the new file takes its
// place; until then the original is untouched, and a replacement dropped
// before that removes its new file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "id3/id3_file.h"

namespace tagvale::id3 {

class ID3FileReplacement {
 public:
  // Claims `original` (open for reading and writing) for the save and writes
  // the new file, not yet flushed. The new file goes beside the real file,
  // not beside a link to it, so that the link keeps pointing at the tagged
  // file. Raises ID3SaveRefused when another program has the original open.
  ID3FileReplacement(ID3File original, std::uint32_t oldAreaSize,
                     std::span<const std::uint8_t> newArea);
  ~ID3FileReplacement();
  ID3FileReplacement(ID3FileReplacement&& other) noexcept;
  ID3FileReplacement& operator=(ID3FileReplacement&&) = delete;
  ID3FileReplacement(const ID3FileReplacement&) = delete;
  ID3FileReplacement& operator=(const ID3FileReplacement&) = delete;

  ID3File& Original() { return original_; }
  // Which file the original is, whatever name it was opened by.
  const ID3File::Identity& OriginalIdentity() const { return originalIdentity_; }
  ID3File& NewFile() { return newFile_; }
  // Bytes the new file holds.
  std::int64_t Size() const { return size_; }

  // Once the new file is on disk: gives it the original's permissions,
  // checks that no other program opened the original meanwhile
  // (ID3SaveRefused) and renames it over the real file. On failure the
  // original stays as it was and the new file goes with this replacement.
  void PutInPlace();

 private:
  ID3File original_;
  ID3File::Identity originalIdentity_;
  std::string realName_;
  ID3File newFile_;
  std::int64_t size_ = 0;
  bool pending_ = true;  // the new file exists and is not in place
};

// For tests only: the step of PutInPlace that renames the new file over the
// original (ReplaceFile by default); nullptr restores the default.
using ReplaceFileFunction = void (*)(const std::string& from, const std::string& to);
void SetReplaceFileForTesting(ReplaceFileFunction replace);

}  // namespace tagvale::id3
