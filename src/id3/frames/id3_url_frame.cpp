#include "id3/frames/id3_url_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

void ID3URLFrame::SetURL(const std::string& value) {
  if (StoreIfChanged(url_, value)) SizeChanged();
}

void ID3URLFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3URLFrame*>(source)) url_ = other->url_;
  ID3Frame::Assign(source);
}

void ID3URLFrame::ReadData() {
  url_ = CurrentStream().ReadAnsiZ();
}

void ID3URLFrame::WriteData() {
  CurrentStream().WriteAnsi(url_);
}

bool ID3URLFrame::IsBlank() const {
  return url_.empty();
}

std::optional<ID3DuplicateKey> ID3URLFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, FieldsDuplicateKey(url_));
}

std::uint32_t ID3URLFrame::DataSizeFor(ID3Encoding) const {
  return AnsiByteSize(url_);
}

bool ID3URLFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3URLFrame::ClearData() {
  url_.clear();
  ID3Frame::ClearData();
}

}  // namespace tagvale::id3
