#include "id3/frames/id3_binary_frame.h"

#include <algorithm>
#include <cstring>

#include "id3/id3_controller.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

bool AcceptsNewBinaryFrame(const ID3Controller& controller, ID3FrameID id) {
  return id == fiCDID && !controller.HasFrameOf(fiCDID);
}

}  // namespace

const ID3FrameClass& ID3BinaryFrame::Class() {
  static const ID3FrameClass frameClass{"ID3BinaryFrame", &ID3Frame::Class(),
                                        &CreateFrameOf<ID3BinaryFrame>, &AcceptsNewBinaryFrame};
  return frameClass;
}

ID3BinaryFrame::ID3BinaryFrame(ID3Controller* controller, ID3FrameID id)
    : ID3BinaryFrame(Class(), controller, id) {}

ID3BinaryFrame::ID3BinaryFrame(const ID3FrameClass& frameClass, ID3Controller* controller,
                               ID3FrameID id)
    : ID3Frame(frameClass, controller, id) {}

bool ID3BinaryFrame::SetData(const void* buffer, std::uint32_t size) {
  if (buffer == nullptr && size != 0) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  data_.assign(bytes, bytes + size);
  SizeChanged();
  return true;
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

bool ID3BinaryFrame::HasSameKeyAs(const ID3Frame& frame) const {
  return frame.FrameID() == FrameID() && FrameID() == fiCDID;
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
