#include "id3/id3_tag_file.h"

#include "id3/id3_file_replacement.h"
#include "id3/id3_replacement_group.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>
#include <vector>

namespace tagvale::id3 {

namespace {

constexpr std::size_t kHeaderSize = 10;
constexpr std::uint64_t kAreaAlignment = 2048;
constexpr std::uint64_t kLeastGrownPadding = 2048;
// The first 10 bytes of the file; false when it is shorter.
bool ReadHeaderBytes(ID3File& file, std::uint8_t (&header)[kHeaderSize]) {
  file.Seek(0);
  return file.Read(header, kHeaderSize) == kHeaderSize;
}

bool IsTagHeader(const std::uint8_t (&header)[kHeaderSize]) {
  return std::memcmp(header, "ID3", 3) == 0;
}

// Four bytes of 7 bits each, most significant first; top bits are ignored.
std::uint32_t SyncSafe(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 7) | (bytes[i] & 0x7F);
  return value;
}

// Whether the file's first bytes differ from `area`; read in blocks so that
// a large tag needs no second copy in memory.
bool AreaDiffers(ID3File& file, std::span<const std::uint8_t> area) {
  std::vector<std::uint8_t> block(std::min<std::size_t>(area.size(), 1 << 16));
  file.Seek(0);
  for (std::size_t done = 0; done < area.size(); done += block.size()) {
    const std::size_t wanted = std::min(block.size(), area.size() - done);
    if (file.Read(block.data(), wanted) != wanted) return true;
    if (!std::equal(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(wanted),
                    area.begin() + static_cast<std::ptrdiff_t>(done))) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint32_t ExistingTagSize(ID3File& file) {
  std::uint8_t header[kHeaderSize];
  if (!ReadHeaderBytes(file, header) || !IsTagHeader(header)) return 0;
  return SyncSafe(header + 6) + kHeaderSize;
}

std::vector<std::uint8_t> ReadTagArea(ID3File& file, std::uint32_t size) {
  std::vector<std::uint8_t> area(size);
  file.Seek(0);
  file.ReadExact(area.data(), area.size());
  return area;
}

std::uint32_t PaddingFor(std::uint32_t oldSize, std::uint32_t newSize) {
  assert(oldSize <= newSize);
  // 64 bits: the growth steps pass 2^32 for the largest tags.
  std::uint64_t padding = kLeastGrownPadding;
  if (oldSize > 0) {
    std::uint64_t area = oldSize;
    while (newSize >= area) area += area / 2 + 1;
    padding = std::max(area - newSize, kLeastGrownPadding);
  }
  const std::uint64_t end = newSize + padding;
  const std::uint64_t alignedEnd = (end + kAreaAlignment - 1) / kAreaAlignment * kAreaAlignment;
  return static_cast<std::uint32_t>(alignedEnd - newSize);
}

void ChangeTagSize(ID3File& file, std::uint32_t oldSize, std::span<const std::uint8_t> tagArea,
                   ID3ReplacementGroup* group) {
  if (tagArea.size() == oldSize) {
    // A tag that is already there byte for byte is not written again, so an
    // unchanged file keeps its modification time and costs no write.
    if (!AreaDiffers(file, tagArea)) return;
    file.ClaimForSave();
    file.Seek(0);
    file.Write(tagArea.data(), tagArea.size());
    file.Close();
    return;
  }
  ID3FileReplacement replacement(std::move(file), oldSize, tagArea);
  if (group) {
    group->Add(std::move(replacement));
    return;
  }
  replacement.NewFile().FlushToDisk();
  replacement.PutInPlace();
}

void ProbeTagVersion(const std::string& fileName, bool& hasTag, ID3Version& version) {
  ID3File file(fileName, ID3File::Access::Read);
  std::uint8_t header[kHeaderSize];
  hasTag = ReadHeaderBytes(file, header) && IsTagHeader(header);
  if (hasTag) version = VersionFromMajor(header[3]);
}

}  // namespace tagvale::id3
