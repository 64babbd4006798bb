#include "id3/frames/id3_popularimeter_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// The e-mail address's terminator and the rating.
constexpr std::uint32_t kFixedBytes = 2;

}  // namespace

void ID3PopularimeterFrame::SetRating(std::uint8_t value) {
  if (StoreIfChanged(rating_, value)) SizeChanged();
}

void ID3PopularimeterFrame::SetCounter(std::uint32_t value) {
  if (counter_.SetValue(value)) SizeChanged();
}

void ID3PopularimeterFrame::SetEMailAddress(const std::string& value) {
  if (StoreIfChanged(eMailAddress_, value)) SizeChanged();
}

void ID3PopularimeterFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3PopularimeterFrame*>(source)) {
    rating_ = other->rating_;
    counter_ = other->counter_;
    eMailAddress_ = other->eMailAddress_;
  }
  ID3Frame::Assign(source);
}

void ID3PopularimeterFrame::ReadData() {
  ID3Stream& stream = CurrentStream();
  eMailAddress_ = stream.ReadAnsiZ();
  rating_ = stream.ReadByte();
  counter_.Read(stream);
}

void ID3PopularimeterFrame::WriteData() {
  ID3Stream& stream = CurrentStream();
  stream.WriteAnsi(eMailAddress_);
  stream.WriteZeroByte();
  stream.WriteByte(rating_);
  counter_.Write(stream);
}

bool ID3PopularimeterFrame::IsBlank() const {
  return rating_ == 0 && counter_.FullValue() == 0 && eMailAddress_.empty();
}

std::optional<ID3DuplicateKey> ID3PopularimeterFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, FieldsDuplicateKey(eMailAddress_));
}

std::uint32_t ID3PopularimeterFrame::DataSizeFor(ID3Encoding) const {
  return AnsiByteSize(eMailAddress_) + counter_.ByteSize() + kFixedBytes;
}

bool ID3PopularimeterFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3PopularimeterFrame::ClearData() {
  rating_ = 0;
  counter_ = ID3Counter{};
  eMailAddress_.clear();
  ID3Frame::ClearData();
}

}  // namespace tagvale::id3
