#include "id3/frames/id3_general_obj_frame.h"

#include <algorithm>

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// The encoding byte and the MIME type's terminator.
constexpr std::uint32_t kFixedBytes = 2;

}  // namespace

void ID3GeneralObjFrame::SetContentDescription(const std::string& value) {
  if (StorePairAnsi(contentDescription_, value)) SizeChanged();
}

void ID3GeneralObjFrame::SetContentDescriptionW(const std::u16string& value) {
  if (StorePairWide(contentDescription_, value)) SizeChanged();
}

void ID3GeneralObjFrame::SetMIMEType(const std::string& value) {
  if (StoreIfChanged(mimeType_, value)) SizeChanged();
}

void ID3GeneralObjFrame::SetFileName(const std::string& value) {
  if (StorePairAnsi(fileName_, value)) SizeChanged();
}

void ID3GeneralObjFrame::SetFileNameW(const std::u16string& value) {
  if (StorePairWide(fileName_, value)) SizeChanged();
}

void ID3GeneralObjFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3GeneralObjFrame*>(source)) {
    contentDescription_ = other->contentDescription_;
    mimeType_ = other->mimeType_;
    fileName_ = other->fileName_;
  }
  ID3BinaryFrame::Assign(source);
}

void ID3GeneralObjFrame::ReadData() {
  ReadEncoding();
  ID3Stream& stream = CurrentStream();
  mimeType_ = stream.ReadAnsiZ();
  stream.ReadText(fileName_);
  stream.ReadFurtherText(contentDescription_);
  MirrorPair(fileName_, Encoding());
  MirrorPair(contentDescription_, Encoding());
  ReadBinary(static_cast<std::uint32_t>(std::max<std::int64_t>(stream.BytesLeftInFrame(), 0)));
}

void ID3GeneralObjFrame::WriteData() {
  WriteEncoding();
  ID3Stream& stream = CurrentStream();
  stream.WriteAnsi(mimeType_);
  stream.WriteZeroByte();
  stream.WriteText(fileName_);
  stream.WriteTerminator();
  stream.WriteText(contentDescription_);
  stream.WriteTerminator();
  WriteBinary();
}

bool ID3GeneralObjFrame::IsBlank() const {
  return DataSize() == 0 && mimeType_.empty() && PairIsEmpty(contentDescription_, Encoding()) &&
         PairIsEmpty(fileName_, Encoding());
}

std::optional<ID3DuplicateKey> ID3GeneralObjFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, TextDuplicateKey({}, contentDescription_, Encoding()));
}

std::uint32_t ID3GeneralObjFrame::DataSizeFor(ID3Encoding encoding) const {
  return AnsiByteSize(mimeType_) + PairByteSize(fileName_, Encoding(), encoding) +
         PairByteSize(contentDescription_, Encoding(), encoding) + 2 * TerminatorSize(encoding) +
         DataSize() + kFixedBytes;
}

void ID3GeneralObjFrame::ClearData() {
  ClearPair(contentDescription_);
  mimeType_.clear();
  ClearPair(fileName_);
  ID3BinaryFrame::ClearData();
}

bool ID3GeneralObjFrame::TextsFitLatin1() const {
  return PairFitsLatin1(fileName_, Encoding()) && PairFitsLatin1(contentDescription_, Encoding());
}

}  // namespace tagvale::id3
