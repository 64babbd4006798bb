// A link frame (WCOM, WCOP, WOAF, WOAR, WOAS, WORS, WPAY, WPUB; WCM ... WPB
// in ID3v2.2): one URL. Commercial information and artist pages may come
// several times (duplicates are those with equal URLs); the other links
// once per tag.
#pragma once

#include <string>

#include "id3/id3_frame.h"

namespace tagvale::id3 {

class ID3URLFrame : public ID3Frame {
 public:
  static const ID3FrameClass& Class();

  ID3URLFrame(ID3Controller* controller, ID3FrameID id);

  const std::string& URL() const { return url_; }
  void SetURL(const std::string& value);

  void Assign(const ID3Frame* source) override;
  void ReadData() override;
  void WriteData() override;
  bool IsBlank() const override;
  // Equal addresses, or once per tag, by the identifier's row.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  std::uint32_t DataSizeFor(ID3Encoding encoding) const override;
  bool ValidateFrame(FrameCheckAction action) override;
  void ClearData() override;

 private:
  std::string url_;
};

}  // namespace tagvale::id3
