/*
 * Keeps the unread date text in step with changes to the seller and the date.
 */
#include "id3/frames/id3_ownership_frame.h"

#include "id3/frames/id3_frame_rules.h"

namespace tagvale::id3 {

void ID3OwnershipFrame::SetSeller(const std::string& value) {
  if (seller_.SetAnsi(value)) SellerChanged();
}

void ID3OwnershipFrame::SetSellerW(const std::u16string& value) {
  if (seller_.SetWide(value)) SellerChanged();
}

void ID3OwnershipFrame::SellerChanged() {
  // A new seller right after the price could read as a date.
  std::optional<std::string>& unread = dateOfPurch_.Unread;
  // Only an empty kept text goes; eight digits that name no day stay.
  if (unread && unread->empty()) unread.reset();
  SizeChanged();
}

void ID3OwnershipFrame::SetDateOfPurch(const ID3DateTime& value) {
  // An equal date is still a change while unread text is kept, because setting it must drop that
  // text.
  if (value == dateOfPurch_.Date && !dateOfPurch_.Unread) return;
  dateOfPurch_.Date = value;
  dateOfPurch_.Unread.reset();
  SizeChanged();
}

std::optional<ID3DuplicateKey> ID3OwnershipFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

}  // namespace tagvale::id3
