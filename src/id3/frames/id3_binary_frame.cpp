#include "id3/frames/id3_binary_frame.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_controller.h"
#include "id3/id3_file.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// Files are read in pieces of this size.
constexpr std::size_t kFileChunkSize = 64 * 1024;

}  // namespace

bool ID3BinaryFrame::SetData(const void* buffer, std::uint32_t size) {
  if (buffer == nullptr && size != 0) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  TakeData(std::vector<std::uint8_t>(bytes, bytes + size));
  return true;
}

void ID3BinaryFrame::TakeData(std::vector<std::uint8_t> data) {
  data_ = std::move(data);
  SizeChanged();
}

void ID3BinaryFrame::ReadBinary(std::uint32_t size) {
  ID3Stream& stream = CurrentStream();
  std::int64_t available = stream.ReadingFrame() ? stream.BytesLeftInFrame() : stream.BytesLeft();
  available = std::clamp<std::int64_t>(available, 0, stream.BytesLeft());
  data_.resize(static_cast<std::size_t>(std::min<std::int64_t>(size, available)));
  if (!data_.empty()) stream.Read(data_.data(), data_.size());
}

void ID3BinaryFrame::WriteBinary() {
  if (!data_.empty()) CurrentStream().Write(data_.data(), data_.size());
}

void ID3BinaryFrame::LoadFromFile(const std::string& fileName) {
  ID3File file(fileName, ID3File::Access::Read);
  std::vector<std::uint8_t> data;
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
  if (!file) throw std::system_error(errno, std::generic_category(), fileName);
}

void ID3BinaryFrame::LoadFromStream(std::istream& stream) {
  stream.seekg(0);
  TakeData(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream),
                                     std::istreambuf_iterator<char>()));
}

void ID3BinaryFrame::SaveToStream(std::ostream& stream) const {
  if (!data_.empty()) {
    stream.write(reinterpret_cast<const char*>(data_.data()),
                 static_cast<std::streamsize>(data_.size()));
  }
}

void ID3BinaryFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3BinaryFrame*>(source)) data_ = other->data_;
  ID3Frame::Assign(source);
}

void ID3BinaryFrame::ReadData() {
  ReadBinary(
      static_cast<std::uint32_t>(std::max<std::int64_t>(CurrentStream().BytesLeftInFrame(), 0)));
}

void ID3BinaryFrame::WriteData() {
  WriteBinary();
}

bool ID3BinaryFrame::IsBlank() const {
  return data_.empty();
}

std::optional<ID3DuplicateKey> ID3BinaryFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, std::nullopt);
}

std::uint32_t ID3BinaryFrame::DataSizeFor(ID3Encoding) const {
  return DataSize();
}

bool ID3BinaryFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3BinaryFrame::ClearData() {
  data_.clear();
  ID3Frame::ClearData();
}

}  // namespace tagvale::id3
