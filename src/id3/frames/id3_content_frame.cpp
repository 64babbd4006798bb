#include "id3/frames/id3_content_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// The encoding byte and the three-letter language.
constexpr std::uint32_t kFixedBytes = 4;

}  // namespace

void ID3ContentFrame::SetLanguage(const std::string& value) {
  if (StoreIfChanged(language_, value)) SizeChanged();
}

void ID3ContentFrame::SetText(const std::string& value) {
  if (text_.SetAnsi(value)) SizeChanged();
}

void ID3ContentFrame::SetTextW(const std::u16string& value) {
  if (text_.SetWide(value)) SizeChanged();
}

void ID3ContentFrame::SetDescription(const std::string& value) {
  if (StorePairAnsi(description_, value)) SizeChanged();
}

void ID3ContentFrame::SetDescriptionW(const std::u16string& value) {
  if (StorePairWide(description_, value)) SizeChanged();
}

void ID3ContentFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3ContentFrame*>(source)) {
    language_ = other->language_;
    text_ = other->text_;
    description_ = other->description_;
  }
  ID3Frame::Assign(source);
}

void ID3ContentFrame::ReadData() {
  ReadEncoding();
  ID3Stream& stream = CurrentStream();
  language_ = stream.ReadLanguage();
  stream.ReadText(description_);
  MirrorPair(description_, Encoding());
  text_.Read(stream, Encoding(), true);
}

void ID3ContentFrame::WriteData() {
  WriteEncoding();
  ID3Stream& stream = CurrentStream();
  stream.WriteLanguage(language_);
  stream.WriteText(description_);
  stream.WriteTerminator();
  text_.Write(stream, Encoding());
}

bool ID3ContentFrame::IsBlank() const {
  return (language_.empty() || language_ == "XXX") && text_.IsEmpty(Encoding()) &&
         PairIsEmpty(description_, Encoding());
}

std::optional<ID3DuplicateKey> ID3ContentFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, TextDuplicateKey(language_, description_, Encoding()));
}

void ID3ContentFrame::TakeValuesOf(std::span<const ID3Frame* const> duplicates) {
  std::vector<ID3TextValues::Source> sources;
  for (const ID3Frame* duplicate : duplicates) {
    if (const auto* other = dynamic_cast<const ID3ContentFrame*>(duplicate)) {
      sources.push_back({&other->text_, other->Encoding()});
    }
  }
  if (text_.TakeNewValues(Encoding(), sources)) SizeChanged();
}

std::uint32_t ID3ContentFrame::DataSizeFor(ID3Encoding encoding) const {
  return PairByteSize(description_, Encoding(), encoding) + TerminatorSize(encoding) +
         text_.ByteSize(Encoding(), encoding) + kFixedBytes;
}

bool ID3ContentFrame::ValidateFrame(FrameCheckAction action) {
  return ValidateLanguage(*this, language_, action);
}

void ID3ContentFrame::ClearData() {
  language_.clear();
  text_.Clear();
  ClearPair(description_);
  ID3Frame::ClearData();
}

bool ID3ContentFrame::TextsFitLatin1() const {
  return PairFitsLatin1(description_, Encoding()) && text_.FitsLatin1(Encoding());
}

}  // namespace tagvale::id3
