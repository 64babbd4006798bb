/*
 * Moves raw bytes between a frame and memory, files or streams. Each way of loading gathers the
 * complete data first and only then hands it to TakeData, so an exception while reading leaves the
 * old data in place. Saving to a file goes through SaveToStream.
 */
#include "id3/frames/id3_binary_frame.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_file.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// Files are read in pieces of this size.
constexpr std::size_t kFileChunkSize = std::size_t{64} * 1024;

}  // namespace

bool ID3BinaryFrame::SetData(const void* buffer, std::uint32_t size) {
  if (buffer == nullptr && size != 0) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  // The copy is complete before the old data is replaced, so `buffer` may point into this frame's
  // own data.
  TakeData(std::vector<std::uint8_t>(bytes, bytes + size));
  return true;
}

void ID3BinaryFrame::TakeData(std::vector<std::uint8_t> data) {
  data_.Value = std::move(data);
  SizeChanged();
}

void ID3BinaryFrame::LoadFromFile(const std::string& fileName) {
  ID3File file(fileName, ID3File::Access::Read);
  std::vector<std::uint8_t> data;
  // The reserved size only spares reallocations; the loop ends when a read returns 0 bytes.
  data.reserve(static_cast<std::size_t>(file.Size()));
  std::vector<std::uint8_t> chunk(kFileChunkSize);
  while (std::size_t got = file.Read(chunk.data(), chunk.size())) {
    data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  }
  file.Close();
  TakeData(std::move(data));
}

void ID3BinaryFrame::SaveToFile(const std::string& fileName) const {
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (!file) throw std::system_error(errno, std::generic_category(), fileName);
  SaveToStream(file);
  file.close();
  // Buffered bytes may reach the file only on closing, so a failed write can first show here.
  if (!file) throw std::system_error(errno, std::generic_category(), fileName);
}

void ID3BinaryFrame::LoadFromStream(std::istream& stream) {
  // Rewinding also clears the end-of-file flag, so a stream already read to its end loads again.
  stream.seekg(0);
  TakeData(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream),
                                     std::istreambuf_iterator<char>()));
}

void ID3BinaryFrame::SaveToStream(std::ostream& stream) const {
  if (!data_.Value.empty()) {
    stream.write(reinterpret_cast<const char*>(data_.Value.data()),
                 static_cast<std::streamsize>(data_.Value.size()));
  }
}

std::optional<ID3DuplicateKey> ID3BinaryFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, std::nullopt);
}

}  // namespace tagvale::id3
