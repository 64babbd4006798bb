// A user-defined link (WXXX; WXX in ID3v2.2): a description and a URL. Any
// number may share a description.
#pragma once

#include <string>

#include "id3/frames/id3_field_frame.h"

namespace tagvale::id3 {

class ID3URLUserFrame : public ID3FieldFrame<ID3URLUserFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3URLUserFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("description", &ID3URLUserFrame::description_),
                      Named("url", &ID3URLUserFrame::url_)};
  }

  std::string Description() const { return description_.Value.Ansi(); }
  void SetDescription(const std::string& value) { Store(description_, value); }
  std::u16string DescriptionW() const { return description_.Value.Wide(); }
  void SetDescriptionW(const std::u16string& value) { Store(description_, value); }
  const std::string& URL() const { return url_.Value; }
  void SetURL(const std::string& value) { Store(url_.Value, value); }

 private:
  ID3EncodedText description_;
  ID3Latin1Text<ID3TextEnd::Last> url_;
};

}  // namespace tagvale::id3
