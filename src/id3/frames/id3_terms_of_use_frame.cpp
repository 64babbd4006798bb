#include "id3/frames/id3_terms_of_use_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// The encoding byte and the three-letter language.
constexpr std::uint32_t kFixedBytes = 4;

}  // namespace

void ID3TermsOfUseFrame::SetText(const std::string& value) {
  if (text_.SetAnsi(value)) SizeChanged();
}

void ID3TermsOfUseFrame::SetTextW(const std::u16string& value) {
  if (text_.SetWide(value)) SizeChanged();
}

void ID3TermsOfUseFrame::SetLanguage(const std::string& value) {
  if (StoreIfChanged(language_, value)) SizeChanged();
}

void ID3TermsOfUseFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3TermsOfUseFrame*>(source)) {
    text_ = other->text_;
    language_ = other->language_;
  }
  ID3Frame::Assign(source);
}

void ID3TermsOfUseFrame::ReadData() {
  ReadEncoding();
  ID3Stream& stream = CurrentStream();
  language_ = stream.ReadLanguage();
  text_.Read(stream, Encoding(), false);
}

void ID3TermsOfUseFrame::WriteData() {
  WriteEncoding();
  ID3Stream& stream = CurrentStream();
  stream.WriteLanguage(language_);
  text_.Write(stream, Encoding());
}

bool ID3TermsOfUseFrame::IsBlank() const {
  return text_.IsEmpty(Encoding()) && language_.empty();
}

std::optional<ID3DuplicateKey> ID3TermsOfUseFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

std::uint32_t ID3TermsOfUseFrame::DataSizeFor(ID3Encoding encoding) const {
  return text_.ByteSize(Encoding(), encoding) + kFixedBytes;
}

bool ID3TermsOfUseFrame::ValidateFrame(FrameCheckAction action) {
  return ValidateLanguage(*this, language_, action);
}

void ID3TermsOfUseFrame::ClearData() {
  text_.Clear();
  language_.clear();
  ID3Frame::ClearData();
}

bool ID3TermsOfUseFrame::TextsFitLatin1() const {
  return text_.FitsLatin1(Encoding());
}

}  // namespace tagvale::id3
