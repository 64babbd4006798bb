// A link frame (WCOM, WCOP, WOAF, WOAR, WOAS, WORS, WPAY, WPUB; WCM ... WPB
// in ID3v2.2): one URL. Commercial information and artist pages may come
// several times (duplicates are those with equal URLs); the other links
// once per tag.
#pragma once

#include <string>

#include "id3/frames/id3_field_frame.h"

namespace tagvale::id3 {

class ID3URLFrame : public ID3FieldFrame<ID3URLFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3URLFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() { return std::tuple{Named("url", &ID3URLFrame::url_)}; }

  const std::string& URL() const { return url_.Value; }
  void SetURL(const std::string& value) { Store(url_.Value, value); }

  // Equal addresses, or once per tag, by the identifier's row.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 private:
  ID3Latin1Text<ID3TextEnd::Last> url_;
};

}  // namespace tagvale::id3
