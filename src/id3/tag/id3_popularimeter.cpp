/*
 * Gives access to the rating frame's three fields, with separate paths for reading and writing:
 * reads search without adding, writes search and add when needed. The frame is looked up on each
 * call and not kept.
 */
#include "id3/tag/id3_popularimeter.h"

#include "id3/frames/id3_popularimeter_frame.h"
#include "id3/tag/id3_frame_access.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {

const ID3PopularimeterFrame* ID3Popularimeter::Frame() const {
  return FindFrameAs<ID3PopularimeterFrame>(&Tag(), fiPopularimeter);
}

ID3PopularimeterFrame* ID3Popularimeter::FrameToWrite() {
  // Without this test a write on a closed tag would end in the error FindOrAddFrameAs raises.
  if (!Tag().Active()) return nullptr;
  return FindOrAddFrameAs<ID3PopularimeterFrame>(&Tag(), fiPopularimeter);
}

std::string ID3Popularimeter::EMailAddress() const {
  const ID3PopularimeterFrame* frame = Frame();
  return frame ? frame->EMailAddress() : std::string();
}

void ID3Popularimeter::SetEMailAddress(const std::string& value) {
  if (ID3PopularimeterFrame* frame = FrameToWrite()) frame->SetEMailAddress(value);
}

std::uint8_t ID3Popularimeter::Rating() const {
  const ID3PopularimeterFrame* frame = Frame();
  // 0 also means that there is no frame, so callers cannot tell that from a stored rating of 0.
  return frame ? frame->Rating() : 0;
}

void ID3Popularimeter::SetRating(std::uint32_t value) {
  if (ID3PopularimeterFrame* frame = FrameToWrite()) {
    // Values wrap rather than stop at 255: 256 is stored as 0 and 300 as 44.
    frame->SetRating(static_cast<std::uint8_t>(value & 0xFF));
  }
}

std::uint32_t ID3Popularimeter::Counter() const {
  const ID3PopularimeterFrame* frame = Frame();
  return frame ? frame->Counter() : 0;
}

void ID3Popularimeter::SetCounter(std::uint32_t value) {
  if (ID3PopularimeterFrame* frame = FrameToWrite()) frame->SetCounter(value);
}

}  // namespace tagvale::id3
