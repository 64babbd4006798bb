#include "id3/frames/id3_play_counter_frame.h"

#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

void ID3PlayCounterFrame::SetCounter(std::uint32_t value) {
  if (counter_.SetValue(value)) SizeChanged();
}

void ID3PlayCounterFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3PlayCounterFrame*>(source)) {
    counter_ = other->counter_;
  }
  ID3Frame::Assign(source);
}

void ID3PlayCounterFrame::ReadData() {
  counter_.Read(CurrentStream());
}

void ID3PlayCounterFrame::WriteData() {
  counter_.Write(CurrentStream());
}

bool ID3PlayCounterFrame::IsBlank() const {
  return false;
}

std::optional<ID3DuplicateKey> ID3PlayCounterFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

std::uint32_t ID3PlayCounterFrame::DataSizeFor(ID3Encoding) const {
  return counter_.ByteSize();
}

bool ID3PlayCounterFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3PlayCounterFrame::ClearData() {
  counter_ = ID3Counter{};
  ID3Frame::ClearData();
}

}  // namespace tagvale::id3
