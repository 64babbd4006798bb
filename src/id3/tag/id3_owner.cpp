/*
 * Routes reads through Frame, which never adds anything, and writes through FrameToWrite, which
 * creates the frame on first use. Each call searches the tag again, so no pointer outlives a
 * change to its frames.
 */
#include "id3/tag/id3_owner.h"

#include "id3/frames/id3_ownership_frame.h"
#include "id3/tag/id3_frame_access.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {

const ID3OwnershipFrame* ID3Owner::Frame() const {
  return FindFrameAs<ID3OwnershipFrame>(&Tag(), fiOwnership);
}

ID3OwnershipFrame* ID3Owner::FrameToWrite() {
  // FindOrAddFrameAs raises an error on a closed tag; returning here first lets the setters ignore
  // the write instead.
  if (!Tag().Active()) return nullptr;
  return FindOrAddFrameAs<ID3OwnershipFrame>(&Tag(), fiOwnership);
}

std::string ID3Owner::Price() const {
  const ID3OwnershipFrame* frame = Frame();
  return frame ? frame->PricePayed() : std::string();
}

void ID3Owner::SetPrice(const std::string& value) {
  if (ID3OwnershipFrame* frame = FrameToWrite()) frame->SetPricePayed(value);
}

ID3DateTime ID3Owner::DatePurchased() const {
  const ID3OwnershipFrame* frame = Frame();
  // A default ID3DateTime stands for no ownership frame.
  return frame ? frame->DateOfPurch() : ID3DateTime();
}

void ID3Owner::SetDatePurchased(const ID3DateTime& value) {
  if (ID3OwnershipFrame* frame = FrameToWrite()) frame->SetDateOfPurch(value);
}

std::string ID3Owner::Seller() const {
  const ID3OwnershipFrame* frame = Frame();
  return frame ? frame->Seller() : std::string();
}

void ID3Owner::SetSeller(const std::string& value) {
  if (ID3OwnershipFrame* frame = FrameToWrite()) frame->SetSeller(value);
}

}  // namespace tagvale::id3
