#include "id3/frames/id3_audio_encryption_frame.h"

#include <algorithm>

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// The owner identifier's terminator and the two 16-bit preview fields.
constexpr std::uint32_t kFixedBytes = 5;
constexpr std::int64_t kPreviewFieldsSize = 4;

std::uint16_t ReadBE16(ID3Stream& stream) {
  std::uint8_t high = stream.ReadByte();
  std::uint8_t low = stream.ReadByte();
  return static_cast<std::uint16_t>((high << 8) | low);
}

void WriteBE16(ID3Stream& stream, std::uint16_t value) {
  stream.WriteByte(static_cast<std::uint8_t>(value >> 8));
  stream.WriteByte(static_cast<std::uint8_t>(value));
}

}  // namespace

void ID3AudioEncryptionFrame::SetOwnerID(const std::string& value) {
  if (StoreIfChanged(ownerID_, value)) SizeChanged();
}

void ID3AudioEncryptionFrame::SetPreviewStart(std::uint16_t value) {
  if (StoreIfChanged(previewStart_, value)) SizeChanged();
}

void ID3AudioEncryptionFrame::SetPreviewLength(std::uint16_t value) {
  if (StoreIfChanged(previewLength_, value)) SizeChanged();
}

void ID3AudioEncryptionFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3AudioEncryptionFrame*>(source)) {
    ownerID_ = other->ownerID_;
    previewStart_ = other->previewStart_;
    previewLength_ = other->previewLength_;
  }
  ID3BinaryFrame::Assign(source);
}

void ID3AudioEncryptionFrame::ReadData() {
  ID3Stream& stream = CurrentStream();
  ownerID_ = stream.ReadAnsiZ();
  if (stream.CanRead(kPreviewFieldsSize)) {
    previewStart_ = ReadBE16(stream);
    previewLength_ = ReadBE16(stream);
    ReadBinary(static_cast<std::uint32_t>(stream.BytesLeftInFrame()));
  } else if (stream.BytesLeftInFrame() > 0) {
    // Writing would turn these bytes into preview fields.
    FrameError("Preview fields are cut short");
  }
}

void ID3AudioEncryptionFrame::WriteData() {
  ID3Stream& stream = CurrentStream();
  stream.WriteAnsi(ownerID_);
  stream.WriteZeroByte();
  WriteBE16(stream, previewStart_);
  WriteBE16(stream, previewLength_);
  WriteBinary();
}

bool ID3AudioEncryptionFrame::IsBlank() const {
  return DataSize() == 0 && previewStart_ == 0 && previewLength_ == 0 && ownerID_.empty();
}

std::optional<ID3DuplicateKey> ID3AudioEncryptionFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, FieldsDuplicateKey(ownerID_));
}

std::uint32_t ID3AudioEncryptionFrame::DataSizeFor(ID3Encoding) const {
  return AnsiByteSize(ownerID_) + DataSize() + kFixedBytes;
}

void ID3AudioEncryptionFrame::ClearData() {
  ownerID_.clear();
  previewStart_ = 0;
  previewLength_ = 0;
  ID3BinaryFrame::ClearData();
}

}  // namespace tagvale::id3
