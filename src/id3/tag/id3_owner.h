// The tag component's ownership (Owner): price, date of purchase and seller
// of the tag's first OWNE frame. Writing adds the frame when the tag has
// none; on a closed tag reads give the empty value and writes are ignored.
#pragma once

#include <string>

#include "id3/tag/id3_persistent.h"
#include "id3/text/id3_date_time.h"

namespace tagvale::id3 {

class ID3OwnershipFrame;

class ID3Owner : public ID3Persistent {
 public:
  explicit ID3Owner(ID3Tag& tag) : ID3Persistent(tag) {}

  std::string Price() const;
  void SetPrice(const std::string& value);
  ID3DateTime DatePurchased() const;
  void SetDatePurchased(const ID3DateTime& value);
  std::string Seller() const;
  void SetSeller(const std::string& value);

 private:
  const ID3OwnershipFrame* Frame() const;
  // The frame, added when missing; nullptr on a closed tag.
  ID3OwnershipFrame* FrameToWrite();
};

}  // namespace tagvale::id3
