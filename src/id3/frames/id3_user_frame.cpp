#include "id3/frames/id3_user_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// The encoding byte.
constexpr std::uint32_t kFixedBytes = 1;

}  // namespace

void ID3UserFrame::SetValue(const std::string& value) {
  if (value_.SetAnsi(value)) SizeChanged();
}

void ID3UserFrame::SetValueW(const std::u16string& value) {
  if (value_.SetWide(value)) SizeChanged();
}

void ID3UserFrame::SetDescription(const std::string& value) {
  if (StorePairAnsi(description_, value)) SizeChanged();
}

void ID3UserFrame::SetDescriptionW(const std::u16string& value) {
  if (StorePairWide(description_, value)) SizeChanged();
}

void ID3UserFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3UserFrame*>(source)) {
    value_ = other->value_;
    description_ = other->description_;
  }
  ID3Frame::Assign(source);
}

void ID3UserFrame::ReadData() {
  ReadEncoding();
  ID3Stream& stream = CurrentStream();
  stream.ReadText(description_);
  MirrorPair(description_, Encoding());
  value_.Read(stream, Encoding(), true);
}

void ID3UserFrame::WriteData() {
  WriteEncoding();
  ID3Stream& stream = CurrentStream();
  stream.WriteText(description_);
  stream.WriteTerminator();
  value_.Write(stream, Encoding());
}

bool ID3UserFrame::IsBlank() const {
  return value_.IsEmpty(Encoding()) && PairIsEmpty(description_, Encoding());
}

std::uint32_t ID3UserFrame::DataSizeFor(ID3Encoding encoding) const {
  return PairByteSize(description_, Encoding(), encoding) + TerminatorSize(encoding) +
         value_.ByteSize(Encoding(), encoding) + kFixedBytes;
}

bool ID3UserFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3UserFrame::ClearData() {
  value_.Clear();
  ClearPair(description_);
  ID3Frame::ClearData();
}

bool ID3UserFrame::TextsFitLatin1() const {
  return PairFitsLatin1(description_, Encoding()) && value_.FitsLatin1(Encoding());
}

}  // namespace tagvale::id3
