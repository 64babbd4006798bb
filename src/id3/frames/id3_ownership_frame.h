// Ownership (OWNE, ID3v2.3 and 2.4 only): the price paid, the date of
// purchase and the seller.
#pragma once

#include <string>

#include "id3/frames/id3_field_frame.h"
#include "id3/frames/id3_text_values.h"

namespace tagvale::id3 {

class ID3OwnershipFrame : public ID3FieldFrame<ID3OwnershipFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3OwnershipFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("price", &ID3OwnershipFrame::pricePayed_),
                      Named("date", &ID3OwnershipFrame::dateOfPurch_),
                      Named("seller", &ID3OwnershipFrame::seller_)};
  }

  const std::string& PricePayed() const { return pricePayed_.Value; }
  void SetPricePayed(const std::string& value) { Store(pricePayed_.Value, value); }
  std::string Seller() const { return seller_.First().Ansi(); }
  // Replaces the whole seller text (further values too).
  void SetSeller(const std::string& value);
  std::u16string SellerW() const { return seller_.First().Wide(); }
  void SetSellerW(const std::u16string& value);
  // The zero value: no date.
  const ID3DateTime& DateOfPurch() const { return dateOfPurch_.Date; }
  void SetDateOfPurch(const ID3DateTime& value);

  // One per tag.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 private:
  void SellerChanged();

  ID3Latin1Text<ID3TextEnd::Terminated> pricePayed_;
  ID3TextValues seller_;
  // Eight digits of a day that does not exist, or nothing at all when no
  // eight digits followed the price, are written back while the date stays
  // unset, so that such a frame keeps its bytes.
  ID3Date8Field dateOfPurch_;
};

}  // namespace tagvale::id3
