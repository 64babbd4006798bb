// The tag component's user-defined links (UserDefinedWeb): description and
// URL of the WXXX frame at ItemIndex.
#pragma once

#include <string>

#include "id3/id3_indexed_frames.h"

namespace tagvale::id3 {

class ID3UDUrl : public ID3IndexedFrames {
 public:
  explicit ID3UDUrl(ID3Tag& tag) : ID3IndexedFrames(tag, fiWWWUser) {}

  // The current frame's field, or the empty text.
  std::string Description();
  // Sets the current frame's field; nothing without one.
  void SetDescription(const std::string& value);
  std::string URL();
  void SetURL(const std::string& value);
};

}  // namespace tagvale::id3
