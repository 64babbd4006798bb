/*
 * Reads and writes the fields of the current user-defined frame through pointers to its member
 * functions. The template's members are defined here, where the frame classes are complete, so
 * other files rely on the instantiations below.
 */
#include "id3/tag/id3_user_defined.h"

#include "id3/frames/id3_url_user_frame.h"
#include "id3/frames/id3_user_frame.h"

namespace tagvale::id3 {

template <typename Frame>
void ID3UserDefined<Frame>::SetField(void (Frame::*set)(const std::string&),
                                     const std::string& value) {
  // The cast gives null for no frame and for a frame of another class.
  if (auto* frame = dynamic_cast<Frame*>(CurrentFrame())) (frame->*set)(value);
}

template <typename Frame>
std::string ID3UserDefined<Frame>::Description() {
  return Field(&Frame::Description);
}

template <typename Frame>
void ID3UserDefined<Frame>::SetDescription(const std::string& value) {
  SetField(&Frame::SetDescription, value);
}

// Must follow the member definitions above; a further frame class needs its own line here.
template class ID3UserDefined<ID3UserFrame>;
template class ID3UserDefined<ID3URLUserFrame>;

std::string ID3UDText::Value() {
  return Field(&ID3UserFrame::Value);
}

void ID3UDText::SetValue(const std::string& value) {
  SetField(&ID3UserFrame::SetValue, value);
}

std::string ID3UDUrl::URL() {
  return Field(&ID3URLUserFrame::URL);
}

void ID3UDUrl::SetURL(const std::string& value) {
  SetField(&ID3URLUserFrame::SetURL, value);
}

}  // namespace tagvale::id3
