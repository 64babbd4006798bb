// A user-defined link (WXXX; WXX in ID3v2.2): a description and a URL. Any
// number may share a description.
#pragma once

#include <string>

#include "id3/id3_frame.h"
#include "id3/text/id3_string_pair.h"

namespace tagvale::id3 {

class ID3URLUserFrame : public ID3FrameBase<ID3URLUserFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3URLUserFrame";

  using ID3FrameBase::ID3FrameBase;

  const std::string& Description() const { return description_.AnsiText; }
  void SetDescription(const std::string& value);
  const std::u16string& DescriptionW() const { return description_.WideText; }
  void SetDescriptionW(const std::u16string& value);
  const std::string& URL() const { return url_; }
  void SetURL(const std::string& value);

  ID3_FRAME_BODY_OVERRIDES;
  bool ValidateFrame(FrameCheckAction action) override;
  bool TextsFitLatin1() const override;

 private:
  ID3StringPair description_;
  std::string url_;
};

}  // namespace tagvale::id3
