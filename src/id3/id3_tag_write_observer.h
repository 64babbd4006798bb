// What a save is about to do to a file, told to whoever must know before it
// happens (an undo journal that has to hold the old bytes first), and the
// same for a save that is only previewed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace tagvale::id3 {

struct TagAreaChange {
  std::string_view path;
  // The tag area as the file holds it: header to the end of the padding (and
  // an ID3v2.4 footer); empty for a file without a tag.
  std::span<const std::uint8_t> oldArea;
  std::int64_t fileSize = 0;
  std::filesystem::file_time_type modificationTime;
  // The bytes that take the old area's place.
  std::span<const std::uint8_t> newArea;
};

class TagWriteObserver {
 public:
  virtual ~TagWriteObserver() = default;
  // Called with the file open (and locked, when saving) after the new area is
  // built and before anything is written; only when the save changes the
  // file. An exception stops the save with the file untouched.
  virtual void BeforeTagWrite(const TagAreaChange& change) = 0;
};

}  // namespace tagvale::id3
