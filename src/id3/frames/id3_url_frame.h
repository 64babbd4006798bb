// A link frame (WCOM, WCOP, WOAF, WOAR, WOAS, WORS, WPAY, WPUB; WCM ... WPB
// in ID3v2.2): one URL. Commercial information and artist pages may come
// several times (duplicates are those with equal URLs); the other links
// once per tag.
#pragma once

#include <string>

#include "id3/id3_frame.h"

namespace tagvale::id3 {

class ID3URLFrame : public ID3FrameBase<ID3URLFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3URLFrame";

  using ID3FrameBase::ID3FrameBase;

  const std::string& URL() const { return url_; }
  void SetURL(const std::string& value);

  ID3_FRAME_BODY_OVERRIDES;
  // Equal addresses, or once per tag, by the identifier's row.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  bool ValidateFrame(FrameCheckAction action) override;

 private:
  std::string url_;
};

}  // namespace tagvale::id3
