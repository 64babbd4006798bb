// The tag component's user-defined texts (UserDefinedText: description and
// value of the TXXX frame at ItemIndex) and links (UserDefinedWeb:
// description and URL of the WXXX frame at ItemIndex).
#pragma once

#include <string>

#include "id3/tag/id3_indexed_frames.h"

namespace tagvale::id3 {

class ID3URLUserFrame;
class ID3UserFrame;

// The fields of the user-defined frame at ItemIndex, of class `Frame`.
template <typename Frame>
class ID3UserDefined : public ID3IndexedFrames {
 public:
  // The current frame's field, or the empty text.
  std::string Description();
  // Sets the current frame's field; nothing without one.
  void SetDescription(const std::string& value);

 protected:
  ID3UserDefined(ID3Tag& tag, ID3FrameID id) : ID3IndexedFrames(tag, id) {}

  // The current frame's field `get` reads, or the empty text.
  template <typename Text>
  std::string Field(Text (Frame::*get)() const) {
    auto* frame = dynamic_cast<Frame*>(CurrentFrame());
    return frame ? std::string((frame->*get)()) : std::string();
  }
  // Sets the current frame's field through `set`; nothing without one.
  void SetField(void (Frame::*set)(const std::string&), const std::string& value);
};

class ID3UDText : public ID3UserDefined<ID3UserFrame> {
 public:
  explicit ID3UDText(ID3Tag& tag) : ID3UserDefined(tag, fiUserText) {}

  std::string Value();
  void SetValue(const std::string& value);
};

class ID3UDUrl : public ID3UserDefined<ID3URLUserFrame> {
 public:
  explicit ID3UDUrl(ID3Tag& tag) : ID3UserDefined(tag, fiWWWUser) {}

  std::string URL();
  void SetURL(const std::string& value);
};

}  // namespace tagvale::id3
