// Ownership (OWNE, ID3v2.3 and 2.4 only): the price paid, the date of
// purchase and the seller.
#pragma once

#include <optional>
#include <string>

#include "id3/frames/id3_text_values.h"
#include "id3/id3_frame.h"
#include "id3/text/id3_date_time.h"

namespace tagvale::id3 {

class ID3OwnershipFrame : public ID3FrameBase<ID3OwnershipFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3OwnershipFrame";

  using ID3FrameBase::ID3FrameBase;

  const std::string& PricePayed() const { return pricePayed_; }
  void SetPricePayed(const std::string& value);
  const std::string& Seller() const { return seller_.First().AnsiText; }
  // Replaces the whole seller text (further values too).
  void SetSeller(const std::string& value);
  const std::u16string& SellerW() const { return seller_.First().WideText; }
  void SetSellerW(const std::u16string& value);
  // The zero value: no date.
  const ID3DateTime& DateOfPurch() const { return dateOfPurch_; }
  void SetDateOfPurch(const ID3DateTime& value);

  ID3_FRAME_BODY_OVERRIDES;
  // One per tag.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  bool ValidateFrame(FrameCheckAction action) override;
  bool TextsFitLatin1() const override;

 private:
  void SellerChanged();

  std::string pricePayed_;
  ID3TextValues seller_;
  ID3DateTime dateOfPurch_;
  // The bytes read where the date belongs when they held no date: eight
  // digits of a day that does not exist, or nothing at all when no eight
  // digits followed the price. They are written back while the date stays
  // unset, so that such a frame keeps its bytes.
  std::optional<std::string> unreadDate_;
};

}  // namespace tagvale::id3
