#include "id3/frames/id3_ownership_frame.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

// The encoding byte and the price's terminator.
constexpr std::uint32_t kFixedBytes = 2;
// "YYYYMMDD".
constexpr std::uint32_t kDateLength = 8;

}  // namespace

void ID3OwnershipFrame::SetPricePayed(const std::string& value) {
  if (StoreIfChanged(pricePayed_, value)) SizeChanged();
}

void ID3OwnershipFrame::SetSeller(const std::string& value) {
  if (seller_.SetAnsi(value)) SellerChanged();
}

void ID3OwnershipFrame::SetSellerW(const std::u16string& value) {
  if (seller_.SetWide(value)) SellerChanged();
}

void ID3OwnershipFrame::SellerChanged() {
  // A new seller right after the price could read as a date.
  if (unreadDate_ && unreadDate_->empty()) unreadDate_.reset();
  SizeChanged();
}

void ID3OwnershipFrame::SetDateOfPurch(const ID3DateTime& value) {
  if (value == dateOfPurch_ && !unreadDate_) return;
  dateOfPurch_ = value;
  unreadDate_.reset();
  SizeChanged();
}

void ID3OwnershipFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3OwnershipFrame*>(source)) {
    pricePayed_ = other->pricePayed_;
    seller_ = other->seller_;
    dateOfPurch_ = other->dateOfPurch_;
    unreadDate_ = other->unreadDate_;
  }
  ID3Frame::Assign(source);
}

void ID3OwnershipFrame::ReadData() {
  ReadEncoding();
  ID3Stream& stream = CurrentStream();
  pricePayed_ = stream.ReadAnsiZ();
  std::int64_t dateStart = stream.Position();
  dateOfPurch_ = stream.ReadDate8();
  unreadDate_.reset();
  if (dateOfPurch_.IsZero()) {
    // Eight digits were consumed when the position moved.
    bool consumed = stream.Position() != dateStart;
    unreadDate_ = consumed ? std::string(stream.Bytes().begin() + dateStart,
                                         stream.Bytes().begin() + dateStart + kDateLength)
                           : std::string();
  }
  seller_.Read(stream, Encoding(), false);
}

void ID3OwnershipFrame::WriteData() {
  WriteEncoding();
  ID3Stream& stream = CurrentStream();
  stream.WriteAnsi(pricePayed_);
  stream.WriteZeroByte();
  if (unreadDate_) {
    stream.WriteAnsi(*unreadDate_);
  } else {
    stream.WriteDate8(dateOfPurch_);
  }
  seller_.Write(stream, Encoding());
}

bool ID3OwnershipFrame::IsBlank() const {
  return pricePayed_.empty() && seller_.IsEmpty(Encoding()) && dateOfPurch_.IsZero();
}

std::optional<ID3DuplicateKey> ID3OwnershipFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

std::uint32_t ID3OwnershipFrame::DataSizeFor(ID3Encoding encoding) const {
  std::uint32_t dateSize =
      unreadDate_ ? static_cast<std::uint32_t>(unreadDate_->size()) : kDateLength;
  return AnsiByteSize(pricePayed_) + dateSize + seller_.ByteSize(Encoding(), encoding) +
         kFixedBytes;
}

bool ID3OwnershipFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3OwnershipFrame::ClearData() {
  pricePayed_.clear();
  seller_.Clear();
  dateOfPurch_ = ID3DateTime{};
  unreadDate_.reset();
  ID3Frame::ClearData();
}

bool ID3OwnershipFrame::TextsFitLatin1() const {
  return seller_.FitsLatin1(Encoding());
}

}  // namespace tagvale::id3
