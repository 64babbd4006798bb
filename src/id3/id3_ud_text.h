// The tag component's user-defined texts (UserDefinedText): description and
// value of the TXXX frame at ItemIndex.
#pragma once

#include <string>

#include "id3/id3_indexed_frames.h"

namespace tagvale::id3 {

class ID3UDText : public ID3IndexedFrames {
 public:
  explicit ID3UDText(ID3Tag& tag) : ID3IndexedFrames(tag, fiUserText) {}

  // The current frame's field, or the empty text.
  std::string Description();
  // Sets the current frame's field; nothing without one.
  void SetDescription(const std::string& value);
  std::string Value();
  void SetValue(const std::string& value);
};

}  // namespace tagvale::id3
