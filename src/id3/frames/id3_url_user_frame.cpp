#include "id3/frames/id3_url_user_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// The encoding byte.
constexpr std::uint32_t kFixedBytes = 1;

}  // namespace

void ID3URLUserFrame::SetDescription(const std::string& value) {
  if (StorePairAnsi(description_, value)) SizeChanged();
}

void ID3URLUserFrame::SetDescriptionW(const std::u16string& value) {
  if (StorePairWide(description_, value)) SizeChanged();
}

void ID3URLUserFrame::SetURL(const std::string& value) {
  if (StoreIfChanged(url_, value)) SizeChanged();
}

void ID3URLUserFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3URLUserFrame*>(source)) {
    description_ = other->description_;
    url_ = other->url_;
  }
  ID3Frame::Assign(source);
}

void ID3URLUserFrame::ReadData() {
  ReadEncoding();
  ID3Stream& stream = CurrentStream();
  stream.ReadText(description_);
  MirrorPair(description_, Encoding());
  url_ = stream.ReadAnsiZ();
}

void ID3URLUserFrame::WriteData() {
  WriteEncoding();
  ID3Stream& stream = CurrentStream();
  stream.WriteText(description_);
  stream.WriteTerminator();
  stream.WriteAnsi(url_);
}

bool ID3URLUserFrame::IsBlank() const {
  return url_.empty() && PairIsEmpty(description_, Encoding());
}

std::uint32_t ID3URLUserFrame::DataSizeFor(ID3Encoding encoding) const {
  return PairByteSize(description_, Encoding(), encoding) + TerminatorSize(encoding) +
         AnsiByteSize(url_) + kFixedBytes;
}

bool ID3URLUserFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3URLUserFrame::ClearData() {
  ClearPair(description_);
  url_.clear();
  ID3Frame::ClearData();
}

bool ID3URLUserFrame::TextsFitLatin1() const {
  return PairFitsLatin1(description_, Encoding());
}

}  // namespace tagvale::id3
